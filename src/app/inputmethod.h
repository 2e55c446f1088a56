#pragma once

#include <QInputDevice>
#include <QList>
#include <QString>

// Chooses the on-screen keyboard for a touch tablet without a keyboard of its own. Qt reads
// the input-method module once, when the application starts, so the choice is made before.
class InputMethod {
public:
    struct Device {
        QInputDevice::DeviceType type = QInputDevice::DeviceType::Unknown;
        QString name;
    };
    struct Facts {
        QString platformName;
        // QT_IM_MODULE as the environment gives it; empty when unset.
        QString configuredModule;
        QList<Device> devices;
    };

    static QString onScreenKeyboardModule();
    static bool wantsOnScreenKeyboard(const Facts& facts);
    // Asks the display which input devices there are and sets QT_IM_MODULE when the
    // on-screen keyboard is wanted. Call before the application object exists.
    static void chooseBeforeStart(int argc, char** argv);
};
