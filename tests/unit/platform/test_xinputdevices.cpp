/*
 * Checks how X input devices are sorted into keyboards, touch screens and others. Classify is fed
 * hand-made descriptions and needs no X server, while Query is run against a private Xvfb and
 * against a display that nothing serves. Query finds its server through the DISPLAY variable, so
 * the tests change that variable and put it back afterwards.
 */
#include "platform/x11/xinputdevices.h"

#include <QProcess>
#include <QStandardPaths>

#include <xcb/xinput.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Kind = XInputDevices::Kind;

// One description and the result expected for it; `name` labels the case in a failure message.
struct Case {
    std::string name;
    XInputDevices::Described described;
    Kind kind;
    bool seatKeyboard;
};

TEST(XInputDevices, DevicesAreClassifiedAsThePlatformSeesThem) {
    // The kind follows from the device type and the touch flag, not from the name. A floating
    // device with the flag is a touch screen, while "spare keyboard", floating without it, is
    // Other. "SynPS/2 Touchpad" is Other too, since its flag is false.
    const Case cases[] = {
        {"seat's core keyboard",
         {XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD, QStringLiteral("Virtual core keyboard"), false},
         Kind::Keyboard,
         true},
        {"keyboard attached to the seat",
         {XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD, QStringLiteral("Logitech USB Keyboard"), false},
         Kind::Keyboard,
         false},
        {"touch screen",
         {XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER, QStringLiteral("ELAN Touchscreen"), true},
         Kind::TouchScreen,
         false},
        {"touch screen nobody attached",
         {XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE, QStringLiteral("ELAN Touchscreen"), true},
         Kind::TouchScreen,
         false},
        {"mouse or touch pad",
         {XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER, QStringLiteral("SynPS/2 Touchpad"), false},
         Kind::Other,
         false},
        {"seat's core pointer",
         {XCB_INPUT_DEVICE_TYPE_MASTER_POINTER, QStringLiteral("Virtual core pointer"), false},
         Kind::Other,
         false},
        {"keyboard nobody attached",
         {XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE, QStringLiteral("spare keyboard"), false},
         Kind::Other,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<XInputDevices::Device> devices = XInputDevices::Classify({c.described});
        ASSERT_EQ(devices.size(), 1);
        EXPECT_EQ(devices[0].kind, c.kind);
        EXPECT_EQ(devices[0].seatKeyboard, c.seatKeyboard);
        EXPECT_EQ(devices[0].name, c.described.name);
    }
}

// An X server of its own on a display it chooses; the variable DISPLAY points at it while
// the object lives.
class OwnDisplay {
public:
    // Both values are kept because qgetenv gives an empty result for an unset variable as well as
    // for an empty one.
    OwnDisplay() : before(qgetenv("DISPLAY")), hadDisplay(qEnvironmentVariableIsSet("DISPLAY")) {
        server.setProgram(QStringLiteral("Xvfb"));
        // With -displayfd the server picks a free display and writes its number and a line feed to
        // the descriptor given, here standard output.
        server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        QByteArray number;
        // The number can come in pieces, so reading goes on up to the line feed. A wait that
        // fails, after 10 seconds without output or because the process has ended, leaves the
        // loop.
        while (!number.endsWith('\n') && server.waitForReadyRead(10000))
            number += server.readAllStandardOutput();
        if (!number.trimmed().isEmpty())
            qputenv("DISPLAY", ":" + number.trimmed());
        started = !number.trimmed().isEmpty();
    }
    // Puts DISPLAY back first, then asks the server to end and waits up to 5 seconds for it.
    ~OwnDisplay() {
        if (hadDisplay)
            qputenv("DISPLAY", before);
        else
            qunsetenv("DISPLAY");
        server.terminate();
        server.waitForFinished(5000);
    }
    // The constructor cannot end a test by itself, so the test has to check this before it asks
    // the server anything.
    bool started = false;

private:
    QProcess server;
    QByteArray before;
    bool hadDisplay;
};

// Finds a device by its exact name, or gives null. The result points into `devices`, so it holds
// only while that list lives unchanged.
const XInputDevices::Device* Named(const QList<XInputDevices::Device>& devices,
                                   const QString& name) {
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [&](const XInputDevices::Device& d) { return d.name == name; });
    return it == devices.end() ? nullptr : &*it;
}

// An X server without input hardware lists only its own core and test devices.
TEST(XInputDevices, AnXServerListsItsCoreKeyboardAsTheSeatsAndNoTouchScreen) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no Xvfb";
    OwnDisplay display;
    ASSERT_TRUE(display.started);
    const std::unique_ptr<XInputDevices> asked = XInputDevices::Query();
    ASSERT_TRUE(asked);
    // A reference into `asked`, which must therefore outlive the pointers taken from the list
    // below.
    const QList<XInputDevices::Device>& devices = asked->devices();
    const XInputDevices::Device* core = Named(devices, QStringLiteral("Virtual core keyboard"));
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->kind, Kind::Keyboard);
    EXPECT_TRUE(core->seatKeyboard);
    // The X server's own device for synthetic key presses. It is attached to the core keyboard, so
    // it counts as a keyboard but not as the seat's.
    const XInputDevices::Device* test =
        Named(devices, QStringLiteral("Virtual core XTEST keyboard"));
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->kind, Kind::Keyboard);
    EXPECT_FALSE(test->seatKeyboard);
    EXPECT_EQ(std::count_if(devices.begin(), devices.end(),
                            [](const XInputDevices::Device& d) { return d.seatKeyboard; }),
              1);
    EXPECT_TRUE(std::none_of(devices.begin(), devices.end(), [](const XInputDevices::Device& d) {
        return d.kind == Kind::TouchScreen;
    }));
}

TEST(XInputDevices, NoDisplayMeansNoAnswer) {
    const QByteArray before = qgetenv("DISPLAY");
    const bool hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    // A display number no server listens on.
    qputenv("DISPLAY", ":65000");
    // EXPECT and not ASSERT, so that a failure still reaches the lines that restore DISPLAY.
    EXPECT_EQ(XInputDevices::Query(), nullptr);
    if (hadDisplay)
        qputenv("DISPLAY", before);
    else
        qunsetenv("DISPLAY");
}

}  // namespace
