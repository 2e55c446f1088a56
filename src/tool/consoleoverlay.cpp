/*
 * Prints overlay texts to a stream and keeps the latest one shown with an active button until
 * takeMessage() collects it.
 */
#include "tool/consoleoverlay.h"

ConsoleOverlay::ConsoleOverlay(QTextStream& out) : out_(out), button_(QStringLiteral("OK")) {}

QString ConsoleOverlay::takeMessage() {
    // Gives an empty string when nothing is kept.
    const QString message = message_.value_or(QString());
    message_.reset();
    return message;
}

void ConsoleOverlay::SetText(const QString& text, bool buttonActive) {
    button_.addHandler([this] { CloseFortschrittText(); });
    button_.setText(QStringLiteral("OK"));
    open_ = true;
    out_ << "message: " << text << '\n';
    out_.flush();
    // A later progress text doesn't clear a message still waiting, nor does closing the overlay.
    if (buttonActive)
        message_ = text;
}

void ConsoleOverlay::CloseFortschrittText() {
    open_ = false;
    ResetAllListeners();
}

void ConsoleOverlay::RelogAfterConnectionLoss(const QString& msg) {
    out_ << "connection lost: " << msg << '\n';
    out_.flush();
}

void ConsoleOverlay::RelogAfterConnectionLoss(const QString& msg, double) {
    RelogAfterConnectionLoss(msg);
}
