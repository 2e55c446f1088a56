#pragma once

#include "platform/ui/elements/handlerbutton.h"
#include "settings/messageoverlay.h"

#include <QString>

// The message overlay of a fuzz run: keeps the last text and the button, shows nothing.
// A message the user must act on (shown with its button) that has no text is a fault the
// fuzzer reports like a crash: the user would face a blank dialog.
class QuietOverlay : public MessageOverlay {
public:
    void SetText(const QString& text, bool buttonActive) override;
    void SetButtonText(const QString& text) override { button.setText(text); }
    QString GetButtonText() const override { return button.text(); }
    HandlerButton* GetButton() override { return &button; }
    void ResetAllListeners() override { button.removeAllHandlers(); }
    void CloseFortschrittText() override {
        open = false;
        buttonShown = false;
    }
    bool IsOpen() const override { return open; }
    void ResetText() override { lastText.clear(); }
    void SetDatenschutzBtn(bool) override {}
    void RelogAfterConnectionLoss(const QString& msg) override { SetText(msg, true); }
    void RelogAfterConnectionLoss(const QString& msg, double) override { SetText(msg, true); }

    QString lastText;
    bool open = false;
    bool buttonShown = false;
    HandlerButton button;
};
