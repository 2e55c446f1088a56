#include "app/inputmethod.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Type = QInputDevice::DeviceType;

const InputMethod::Device coreKeyboard{Type::Keyboard, QStringLiteral("Virtual core keyboard")};
const InputMethod::Device testKeyboard{Type::Keyboard,
                                       QStringLiteral("Virtual core XTEST keyboard")};
const InputMethod::Device powerButton{Type::Keyboard, QStringLiteral("Power Button")};
const InputMethod::Device touchScreen{Type::TouchScreen, QStringLiteral("ELAN Touchscreen")};
const InputMethod::Device mouse{Type::Mouse, QStringLiteral("Virtual core pointer")};
const InputMethod::Device usbKeyboard{Type::Keyboard, QStringLiteral("Logitech USB Keyboard")};

struct Case {
    std::string name;
    InputMethod::Facts facts;
    bool wanted;
};

// What the display server of a tablet lists: its own core devices and buttons besides the
// touch screen.
QList<InputMethod::Device> tablet() {
    return {coreKeyboard, testKeyboard, powerButton, mouse, touchScreen};
}

TEST(InputMethod, TheOnScreenKeyboardComesOnlyForATouchScreenWithoutAKeyboardToTypeOn) {
    const QString none;
    const Case cases[] = {
        {"tablet", {QStringLiteral("xcb"), none, tablet()}, true},
        {"tablet under wayland", {QStringLiteral("wayland"), none, tablet()}, true},
        {"tablet with a keyboard plugged in",
         {QStringLiteral("xcb"), none, tablet() << usbKeyboard},
         false},
        {"desktop without touch screen",
         {QStringLiteral("xcb"), none, {coreKeyboard, mouse, usbKeyboard}},
         false},
        {"only the display server's own keyboards",
         {QStringLiteral("xcb"), none, {coreKeyboard, testKeyboard, mouse}},
         false},
        {"environment chose a module",
         {QStringLiteral("xcb"), QStringLiteral("ibus"), tablet()},
         false},
        {"offscreen", {QStringLiteral("offscreen"), none, tablet()}, false},
        {"system keyboard of the phone", {QStringLiteral("android"), none, tablet()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputMethod::wantsOnScreenKeyboard(c.facts), c.wanted);
    }
}

}  // namespace
