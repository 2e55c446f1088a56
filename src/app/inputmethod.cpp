#include "app/inputmethod.h"

#include "app/logging.h"
#include "platform/x11/xinputdevices.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Platforms that draw nothing on a screen, or bring their own keyboard.
bool platformShowsNoKeyboard(const QString& platformName) {
    return platformName != QLatin1String("xcb") && platformName != QLatin1String("wayland") &&
           platformName != QLatin1String("eglfs") && platformName != QLatin1String("linuxfb");
}

// The display server lists keyboards that are no keys to type on: the seat's core keyboard
// (Qt knows it as the seat's primary one), the X server's test device (named so by the X
// server), power and volume buttons. A keyboard to type on calls itself one.
bool isTypingKeyboard(const InputMethod::Device& device) {
    if (device.type != QInputDevice::DeviceType::Keyboard || device.seatKeyboard)
        return false;
    if (device.name.contains(QLatin1String("XTEST"), Qt::CaseInsensitive))
        return false;
    return device.name.contains(QLatin1String("keyboard"), Qt::CaseInsensitive);
}

bool isTouchScreen(const InputMethod::Device& device) {
    return device.type == QInputDevice::DeviceType::TouchScreen;
}

QInputDevice::DeviceType TypeOf(XInputDevices::Kind kind) {
    switch (kind) {
        case XInputDevices::Kind::Keyboard:
            return QInputDevice::DeviceType::Keyboard;
        case XInputDevices::Kind::TouchScreen:
            return QInputDevice::DeviceType::TouchScreen;
        case XInputDevices::Kind::Other:
            break;
    }
    return QInputDevice::DeviceType::Unknown;
}

InputMethod::Facts FactsOf(const XInputDevices& display) {
    InputMethod::Facts facts;
    facts.platformName = QStringLiteral("xcb");
    for (const XInputDevices::Device& device : display.devices())
        facts.devices.append({TypeOf(device.kind), device.name, device.seatKeyboard});
    return facts;
}

// The platform the command line names with -platform; empty when it names none.
QString PlatformArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return QString();
}

bool NamesX(const QString& platform) {
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("xcb:"));
}

InputMethod::Facts probe(int argc, char** argv) {
    // The probe may take the platform's own options out of its copy; the real start needs them.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QGuiApplication display(count, arguments.data());
    InputMethod::Facts facts;
    facts.platformName = QGuiApplication::platformName();
    for (const QInputDevice* device : QInputDevice::devices()) {
        const bool seatKeyboard = device == QInputDevice::primaryKeyboard(device->seatName());
        facts.devices.append({device->type(), device->name(), seatKeyboard});
    }
    return facts;
}

}  // namespace

QString InputMethod::onScreenKeyboardModule() {
    return QStringLiteral("qtvirtualkeyboard");
}

bool InputMethod::wantsOnScreenKeyboard(const Facts& facts) {
    if (!facts.configuredModule.isEmpty() || platformShowsNoKeyboard(facts.platformName))
        return false;
    return std::any_of(facts.devices.begin(), facts.devices.end(), isTouchScreen) &&
           std::none_of(facts.devices.begin(), facts.devices.end(), isTypingKeyboard);
}

QLocale InputMethod::keyboardLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

namespace {

std::unique_ptr<XInputDevices> chooseModule(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_IM_MODULE"))
        return nullptr;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return nullptr;
    std::unique_ptr<XInputDevices> display =
        InputMethod::runsOnX(argc, argv) ? XInputDevices::Query() : nullptr;
    const InputMethod::Facts facts = display ? FactsOf(*display) : probe(argc, argv);
    if (!InputMethod::wantsOnScreenKeyboard(facts))
        return display;
    qCInfo(lcApp) << "touch screen without a keyboard: on-screen keyboard";
    qputenv("QT_IM_MODULE", InputMethod::onScreenKeyboardModule().toLatin1());
    return display;
}

}  // namespace

bool InputMethod::runsOnX(int argc, char** argv) {
    const QString named = PlatformArgument(argc, argv);
    if (!named.isEmpty())
        return NamesX(named);
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return NamesX(platform);
    return qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
           qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland");
}

std::unique_ptr<XInputDevices> InputMethod::chooseBeforeStart(int argc, char** argv) {
    std::unique_ptr<XInputDevices> display = chooseModule(argc, argv);
    if (qEnvironmentVariable("QT_IM_MODULE") != onScreenKeyboardModule())
        return display;
    // The on-screen keyboard starts in the default locale's layout and loads the word list of
    // that locale. The app's texts follow the system locale, which this leaves alone; nothing
    // else in the app formats by the default locale.
    QLocale::setDefault(keyboardLocale());
    return display;
}
