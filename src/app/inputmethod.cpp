#include "app/inputmethod.h"

#include "platform/logging.h"

#include <QGuiApplication>

#include <algorithm>
#include <vector>

namespace {

// Platforms that draw nothing on a screen, or bring their own keyboard.
bool platformShowsNoKeyboard(const QString& platformName) {
    return platformName != QLatin1String("xcb") && platformName != QLatin1String("wayland") &&
           platformName != QLatin1String("eglfs") && platformName != QLatin1String("linuxfb");
}

// The display server lists keyboards that are no keys to type on: its own core and test
// devices, power and volume buttons. A keyboard to type on calls itself one.
bool isTypingKeyboard(const InputMethod::Device& device) {
    if (device.type != QInputDevice::DeviceType::Keyboard)
        return false;
    if (device.name.startsWith(QLatin1String("Virtual core"), Qt::CaseInsensitive))
        return false;
    return device.name.contains(QLatin1String("keyboard"), Qt::CaseInsensitive);
}

bool isTouchScreen(const InputMethod::Device& device) {
    return device.type == QInputDevice::DeviceType::TouchScreen;
}

InputMethod::Facts probe(int argc, char** argv) {
    // The probe may take the platform's own options out of its copy; the real start needs them.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QGuiApplication display(count, arguments.data());
    InputMethod::Facts facts;
    facts.platformName = QGuiApplication::platformName();
    for (const QInputDevice* device : QInputDevice::devices())
        facts.devices.append({device->type(), device->name()});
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

void InputMethod::chooseBeforeStart(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_IM_MODULE"))
        return;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const Facts facts = probe(argc, argv);
    if (!wantsOnScreenKeyboard(facts))
        return;
    qCInfo(lcApp) << "touch screen without a keyboard: on-screen keyboard";
    qputenv("QT_IM_MODULE", onScreenKeyboardModule().toLatin1());
}
