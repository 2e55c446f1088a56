#include "app/inputmethod.h"

#include "app/logging.h"

#include <QGuiApplication>

#include <algorithm>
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

void chooseModule(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_IM_MODULE"))
        return;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    const InputMethod::Facts facts = probe(argc, argv);
    if (!InputMethod::wantsOnScreenKeyboard(facts))
        return;
    qCInfo(lcApp) << "touch screen without a keyboard: on-screen keyboard";
    qputenv("QT_IM_MODULE", InputMethod::onScreenKeyboardModule().toLatin1());
}

}  // namespace

void InputMethod::chooseBeforeStart(int argc, char** argv) {
    chooseModule(argc, argv);
    if (qEnvironmentVariable("QT_IM_MODULE") != onScreenKeyboardModule())
        return;
    // The on-screen keyboard starts in the default locale's layout and loads the word list of
    // that locale. The app's texts follow the system locale, which this leaves alone; nothing
    // else in the app formats by the default locale.
    QLocale::setDefault(keyboardLocale());
}
