#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct xcb_connection_t;

// The input devices of an X display, asked over a connection of its own before the
// application connects: far cheaper than a whole GUI application started only to ask, and
// held open until the application's own connection is up, because an X server with no client
// left resets itself and makes the application wait for that.
class XInputDevices {
public:
    enum class Kind { Keyboard, TouchScreen, Other };
    struct Device {
        Kind kind = Kind::Other;
        QString name;
        // The seat's core keyboard, which the X server makes of all the others.
        bool seatKeyboard = false;
    };
    // One device as the X server describes it (XInput 2).
    struct Described {
        int type = 0;  // XCB_INPUT_DEVICE_TYPE_...
        QString name;
        bool directTouch = false;  // a touch class in direct mode: a touch screen
    };

    // Null when no X display is reachable in DISPLAY or it has no XInput 2.2.
    static std::unique_ptr<XInputDevices> Query();
    // The devices as the platform sees them: master keyboards are the seat's keyboards,
    // slave keyboards keyboards, pointers with a direct touch class touch screens.
    static QList<Device> Classify(const QList<Described>& described);

    ~XInputDevices();
    XInputDevices(const XInputDevices&) = delete;
    XInputDevices& operator=(const XInputDevices&) = delete;

    const QList<Device>& devices() const { return found; }

private:
    XInputDevices(xcb_connection_t* connection, QList<Device> found);

    xcb_connection_t* connection;
    QList<Device> found;
};
