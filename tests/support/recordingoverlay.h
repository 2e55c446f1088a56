#pragma once

#include "platform/ui/elements/handlerbutton.h"
#include "settings/messageoverlay.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class LinkControl;

// A message overlay for tests below the screens layer. It behaves like the real overlay in
// what callers can observe (SetText adds the closing handler and resets the caption to "OK",
// closing removes the runtime handlers and clears the link's error text when a link is set),
// records everything shown, and fails the running test when a text arrives that the test
// did not declare with expect(), expectMatching() or allowAny().
class RecordingOverlay : public MessageOverlay {
public:
    struct Relog {
        QString msg;
        std::optional<double> time;  // set for the timed form
    };

    RecordingOverlay();

    void expect(const QString& text);
    void expectMatching(const QRegularExpression& pattern);
    void allowAny();
    void setLinkControl(LinkControl* link) { link_ = link; }

    // Every text passed to SetText, in order.
    const QStringList& texts() const { return texts_; }
    QString lastText() const { return texts_.isEmpty() ? QString() : texts_.last(); }
    bool wasShown(const QString& text) const { return texts_.contains(text); }
    // The text on the panel now (ResetText empties it).
    const QString& currentText() const { return currentText_; }
    bool isButtonVisible() const { return !button_.isHidden(); }
    bool isDatenschutzBtnOn() const { return datenschutzOn_; }
    int closeCount() const { return closeCount_; }
    const QList<Relog>& relogs() const { return relogs_; }

    // Clicks the overlay button as a user would: only while the overlay is open and the
    // button shown. Returns whether the click happened.
    bool clickButton();

    void SetText(const QString& text, bool buttonActive) override;
    void SetButtonText(const QString& text) override;
    QString GetButtonText() const override;
    HandlerButton* GetButton() override;
    void ResetAllListeners() override;
    void CloseFortschrittText() override;
    bool IsOpen() const override { return open_; }
    void ResetText() override;
    void SetDatenschutzBtn(bool isOn) override;
    void RelogAfterConnectionLoss(const QString& msg) override;
    void RelogAfterConnectionLoss(const QString& msg, double time) override;

private:
    bool isExpected(const QString& text) const;

    QWidget panel_;  // never shown: showing the button only clears its own hidden flag
    HandlerButton button_;
    LinkControl* link_ = nullptr;
    QStringList expected_;
    QList<QRegularExpression> patterns_;
    bool anyAllowed_ = false;
    QStringList texts_;
    QString currentText_;
    bool open_ = false;
    bool datenschutzOn_ = false;
    int closeCount_ = 0;
    QList<Relog> relogs_;
};
