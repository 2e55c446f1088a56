/*
 * Takes the overlay's calls and records them, so that a test can inspect texts, relogs and
 * closings afterwards. Expected texts must be registered before the code under test runs, because
 * SetText checks each one on arrival.
 */
#include "support/recordingoverlay.h"

#include "settings/linkcontrol.h"

#include <gtest/gtest.h>

RecordingOverlay::RecordingOverlay() : button_(QStringLiteral("OK"), &panel_) {
    button_.setObjectName(QStringLiteral("Button"));
    // Hidden explicitly, so clickButton() refuses until a SetText shows the button.
    button_.hide();
}

void RecordingOverlay::expect(const QString& text) {
    expected_.append(text);
}

void RecordingOverlay::expectMatching(const QRegularExpression& pattern) {
    patterns_.append(pattern);
}

void RecordingOverlay::allowAny() {
    anyAllowed_ = true;
}

bool RecordingOverlay::isExpected(const QString& text) const {
    if (anyAllowed_ || expected_.contains(text)) {
        return true;
    }
    // A pattern may match anywhere in the text unless it is anchored.
    for (const QRegularExpression& pattern : patterns_) {
        if (pattern.match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

bool RecordingOverlay::clickButton() {
    // isHidden() asks about the button's own flag; isVisible() would also be false while the panel
    // is not shown.
    if (!open_ || button_.isHidden()) {
        return false;
    }
    button_.click();
    return true;
}

void RecordingOverlay::SetText(const QString& text, bool buttonActive) {
    // The failure is not fatal: the text is still recorded and shown.
    if (!isExpected(text)) {
        ADD_FAILURE() << "unexpected overlay text: \"" << text.toStdString() << "\"";
    }
    // Added with each text, since closing removes all handlers.
    button_.addHandler([this] { CloseFortschrittText(); });
    button_.setText(QStringLiteral("OK"));
    texts_.append(text);
    currentText_ = text;
    open_ = true;
    button_.setVisible(buttonActive);
}

void RecordingOverlay::SetButtonText(const QString& text) {
    button_.setText(text);
}

QString RecordingOverlay::GetButtonText() const {
    return button_.text();
}

HandlerButton* RecordingOverlay::GetButton() {
    return &button_;
}

void RecordingOverlay::ResetAllListeners() {
    button_.removeAllHandlers();
}

void RecordingOverlay::CloseFortschrittText() {
    ++closeCount_;
    open_ = false;
    ResetAllListeners();
    if (link_) {
        link_->ClearErrorText();
    }
}

void RecordingOverlay::ResetText() {
    // The list of recorded texts stays.
    currentText_.clear();
}

void RecordingOverlay::SetDatenschutzBtn(bool isOn) {
    datenschutzOn_ = isOn;
}

void RecordingOverlay::RelogAfterConnectionLoss(const QString& msg) {
    // nullopt keeps a call without a time apart from one with time 0.
    relogs_.append({msg, std::nullopt});
}

void RecordingOverlay::RelogAfterConnectionLoss(const QString& msg, double time) {
    relogs_.append({msg, time});
}
