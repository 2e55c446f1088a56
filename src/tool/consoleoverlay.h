#pragma once

#include "platform/ui/elements/handlerbutton.h"
#include "settings/messageoverlay.h"

#include <QString>
#include <QTextStream>

#include <optional>

// The message overlay of a headless run: every text the overlay would show is printed.
// A text shown with its button is a message the user must act on; the last one is kept.
class ConsoleOverlay : public MessageOverlay {
public:
    explicit ConsoleOverlay(QTextStream& out);

    // The last text shown with its button since the last takeMessage(), even an empty one:
    // a message the user must act on is a failure whatever its text.
    bool hasMessage() const { return message_.has_value(); }
    QString takeMessage();

    void SetText(const QString& text, bool buttonActive) override;
    void SetButtonText(const QString& text) override { button_.setText(text); }
    QString GetButtonText() const override { return button_.text(); }
    HandlerButton* GetButton() override { return &button_; }
    void ResetAllListeners() override { button_.removeAllHandlers(); }
    void CloseFortschrittText() override;
    bool IsOpen() const override { return open_; }
    void ResetText() override {}
    void SetDatenschutzBtn(bool) override {}
    void RelogAfterConnectionLoss(const QString& msg) override;
    void RelogAfterConnectionLoss(const QString& msg, double time) override;

private:
    QTextStream& out_;
    HandlerButton button_;
    bool open_ = false;
    std::optional<QString> message_;
};
