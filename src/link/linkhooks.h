#pragma once

#include <QString>

#include <functional>
#include <utility>

// Calls from the link into screens that later parts provide. Each one is optional; an
// unset hook does nothing.
struct LinkHooks {
    std::function<void()> ColorUI;                // recolour with the practice colour
    std::function<void()> OpenCreateAppPassword;  // window to create the options password
    std::function<void(bool)> SetPrintLayout;     // the form builder's print-layout flag
    std::function<void(const QString&)> SetSchriftgroesseToggle;
    std::function<void(const QString&)> SetAnsichtToggle;
    std::function<void(bool)> ShowDatenschutz;  // the privacy-notice button
    std::function<void()> InitSendButton;       // re-evaluate the send button
    // The screen steps of the return to the login screen (panels, form teardown, top bar).
    std::function<void()> ShowLoginScreen;
    // A change of practice: the screens forget the practice's texts and logo.
    std::function<void()> ForgetPractice;
};

template <typename Hook, typename... Args>
void callHook(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}
