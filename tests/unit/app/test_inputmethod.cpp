/*
 * Tests three decisions made around the app's start: whether the on-screen keyboard is wanted,
 * which default locale goes with the input module, and whether the app will run on X. The first is
 * asked with plain facts and needs no real device. The other two depend on process-wide state,
 * which the tests set for each case and put back at the end.
 */
#include "app/inputmethod.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Type = QInputDevice::DeviceType;

const InputMethod::Device coreKeyboard{Type::Keyboard, QStringLiteral("Virtual core keyboard"),
                                       true};
// A seat's core keyboard is known as such whatever the display server calls it.
const InputMethod::Device seatKeyboard{Type::Keyboard, QStringLiteral("seat0 keyboard"), true};
// Neither this device nor the power button sets the core flag, though both have the type of a real
// keyboard; in these facts only the name tells them from usbKeyboard.
const InputMethod::Device testKeyboard{Type::Keyboard,
                                       QStringLiteral("Virtual core XTEST keyboard")};
const InputMethod::Device powerButton{Type::Keyboard, QStringLiteral("Power Button")};
const InputMethod::Device touchScreen{Type::TouchScreen, QStringLiteral("ELAN Touchscreen")};
const InputMethod::Device mouse{Type::Mouse, QStringLiteral("Virtual core pointer")};
const InputMethod::Device usbKeyboard{Type::Keyboard, QStringLiteral("Logitech USB Keyboard")};

struct Case {
    std::string name;
    // Filled in the order platform name, input module chosen by the environment, device list.
    InputMethod::Facts facts;
    bool wanted;
};

// What the display server of a tablet lists: its own core devices and buttons besides the
// touch screen.
QList<InputMethod::Device> tablet() {
    // A fresh list on each call, so a case can append to it with << without changing the others.
    return {coreKeyboard, testKeyboard, powerButton, mouse, touchScreen};
}

TEST(InputMethod, TheOnScreenKeyboardComesOnlyForATouchScreenWithoutAKeyboardToTypeOn) {
    const QString none;
    // The keyboard is wanted only if everything holds at once: platform xcb or wayland, no module
    // chosen, a touch screen, and no keyboard left besides the core, test and button devices.
    // Adding usbKeyboard alone turns the tablet case from true to false.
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
        {"tablet whose seat keyboard has another name",
         {QStringLiteral("wayland"), none, {seatKeyboard, touchScreen}},
         true},
        {"desktop whose seat keyboard has another name",
         {QStringLiteral("wayland"), none, {seatKeyboard, mouse, usbKeyboard}},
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

// The keyboard's layout and word list are named by the default locale; the app's texts follow
// the system locale, which stays the device's.
TEST(InputMethod, OnlyTheOnScreenKeyboardMakesTheDefaultLocaleGermanAndTheSystemLocaleStays) {
    struct LocaleCase {
        const char* module;
        bool german;
    };
    const LocaleCase cases[] = {{"qtvirtualkeyboard", true}, {"ibus", false}};
    const QByteArray configured = qgetenv("QT_IM_MODULE");
    // qgetenv gives an empty value for an unset variable as well as for an empty one, so this flag
    // decides between restoring and unsetting.
    const bool wasSet = qEnvironmentVariableIsSet("QT_IM_MODULE");
    const QLocale before;
    const QString systemBefore = QLocale::system().name();
    // A fixed start makes the result independent of the machine: on a German one the default would
    // be de_DE already and the first case would prove nothing.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.module);
        qputenv("QT_IM_MODULE", c.module);
        InputMethod::chooseBeforeStart(0, nullptr);
        EXPECT_EQ(QLocale().name(), c.german ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
        EXPECT_EQ(QLocale::system().name(), systemBefore);
        // Without this the ibus case would start from the de_DE left by the case before it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    QLocale::setDefault(before);
    if (wasSet)
        qputenv("QT_IM_MODULE", configured);
    else
        qunsetenv("QT_IM_MODULE");
}

// The variables that say which display the app will be shown on, set as a case gives them and
// put back as they were.
class DisplayVariables {
public:
    // Saving, setting and restoring all walk this list, so a variable that a case names but the
    // list lacks would be ignored by Set.
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                             "XDG_SESSION_TYPE"};
    DisplayVariables() {
        for (const char* name : kNames)
            saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~DisplayVariables() {
        for (const Saved& variable : saved) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    // Every variable the case does not name is unset.
    void Set(const std::map<std::string, std::string>& given) {
        for (const char* name : kNames) {
            const auto it = given.find(name);
            if (it == given.end())
                qunsetenv(name);
            else
                qputenv(name, QByteArray::fromStdString(it->second));
        }
    }

private:
    struct Saved {
        // Points at a literal in kNames, which lasts as long as the program, so no copy is needed.
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> saved;
};

TEST(InputMethod, TheDevicesAreAskedOfXOnlyWhenTheAppWillCertainlyRunOnX) {
    struct XCase {
        std::string name;
        std::map<std::string, std::string> variables;
        std::vector<std::string> arguments;
        bool onX;
    };
    // The command line outranks QT_QPA_PLATFORM, which outranks the displays. A list such as
    // "wayland;xcb" leaves the choice open and so counts as not X. With no platform named, DISPLAY
    // suffices only if neither WAYLAND_DISPLAY nor the session type points to Wayland.
    const XCase cases[] = {
        {"platform named xcb", {{"QT_QPA_PLATFORM", "xcb"}}, {}, true},
        {"xcb with its options", {{"QT_QPA_PLATFORM", "xcb:nodpi"}}, {}, true},
        {"platform named wayland", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":5"}}, {}, false},
        {"a list of platforms", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":5"}}, {}, false},
        {"the command line names xcb",
         {{"QT_QPA_PLATFORM", "wayland"}},
         {"-platform", "xcb"},
         true},
        {"the command line names wayland", {{"DISPLAY", ":5"}}, {"-platform", "wayland"}, false},
        {"nothing named, an X display", {{"DISPLAY", ":5"}}, {}, true},
        {"nothing named, a Wayland display too",
         {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {},
         false},
        {"nothing named, a Wayland session",
         {{"DISPLAY", ":5"}, {"XDG_SESSION_TYPE", "wayland"}},
         {},
         false},
        {"nothing named, no display", {}, {}, false},
    };
    DisplayVariables variables;
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        variables.Set(c.variables);
        std::vector<std::string> texts = {"anamnese"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        // argv points into the strings of texts, so it is filled only once texts has its final
        // size; a later insert could move them and leave the pointers dangling.
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        EXPECT_EQ(InputMethod::runsOnX(int(argv.size()), argv.data()), c.onX);
    }
}

}  // namespace
