/*
 * Keeps the current registry as a property of the application object and brings back the outer one
 * when an inner one goes. Without an application object, setting does nothing and current() gives
 * nullptr.
 */
#include "platform/appregistry.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

constexpr const char* kCurrentRegistry = "anamnese.appRegistry";

QObject* application() {
    return QCoreApplication::instance();
}

void setCurrent(AppRegistry* registry) {
    if (QObject* app = application())
        app->setProperty(kCurrentRegistry, QVariant::fromValue<QObject*>(registry));
}

}  // namespace

AppRegistry::AppRegistry(QObject* parent) : QObject(parent), previous(current()) {
    setObjectName(QStringLiteral("AppRegistry"));
    setCurrent(this);
}

AppRegistry::~AppRegistry() {
    // A registry that is no longer current leaves the property alone. An outer one already
    // destroyed reads as null through the QPointer.
    if (current() == this)
        setCurrent(previous.data());
}

AppRegistry* AppRegistry::current() {
    QObject* app = application();
    if (!app)
        return nullptr;
    return qobject_cast<AppRegistry*>(app->property(kCurrentRegistry).value<QObject*>());
}
