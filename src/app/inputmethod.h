#pragma once

#include <QInputDevice>
#include <QList>
#include <QLocale>
#include <QString>

#include "platform/x11/xinputdevices.h"

#include <memory>

// Chooses the on-screen keyboard for a touch tablet without a keyboard of its own. Qt reads
// the input-method module once, when the application starts, so the choice is made before.
class InputMethod {
public:
    struct Device {
        QInputDevice::DeviceType type = QInputDevice::DeviceType::Unknown;
        QString name;
        // The seat's core keyboard, which the display server makes of all the others.
        bool seatKeyboard = false;
    };
    struct Facts {
        QString platformName;
        // QT_IM_MODULE as the environment gives it; empty when unset.
        QString configuredModule;
        QList<Device> devices;
    };

    static QString onScreenKeyboardModule();
    static bool wantsOnScreenKeyboard(const Facts& facts);
    // The patients are German: the on-screen keyboard's layout and word list, whatever the
    // device's language (which the app's own texts follow).
    static QLocale keyboardLocale();
    // Asks the display which input devices there are and sets QT_IM_MODULE when the
    // on-screen keyboard is wanted; with the on-screen keyboard in effect, gives it German.
    // Call before the application object exists. On X, the connection it asked over comes
    // back: keep it until the application has connected (null elsewhere).
    static std::unique_ptr<XInputDevices> chooseBeforeStart(int argc, char** argv);
    // Whether the application will certainly run on X: the platform is named xcb, or nothing
    // names one and there is an X display and no Wayland session.
    static bool runsOnX(int argc, char** argv);
};
