#pragma once

#include <QString>

class HandlerButton;

// The one panel through which every part of the app tells the user something. The screens
// layer implements it (FortschrittAnzeige); lower layers are handed a pointer to it by the
// composition root and never look it up themselves.
class MessageOverlay {
public:
    virtual ~MessageOverlay() = default;

    virtual void SetText(const QString& text, bool buttonActive) = 0;
    virtual void SetButtonText(const QString& text) = 0;
    virtual QString GetButtonText() const = 0;
    virtual HandlerButton* GetButton() = 0;
    virtual void ResetAllListeners() = 0;
    virtual void CloseFortschrittText() = 0;
    virtual bool IsOpen() const = 0;
    virtual void ResetText() = 0;
    virtual void SetDatenschutzBtn(bool isOn) = 0;
    virtual void RelogAfterConnectionLoss(const QString& msg) = 0;
    virtual void RelogAfterConnectionLoss(const QString& msg, double time) = 0;
};
