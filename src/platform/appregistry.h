#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

// The objects an app has one of (settings holder, message overlay, practice link, ...). The
// composition root (the app's main window, each tool host, each test fixture) creates one
// registry, registers what it owns and destroys the registry with them. Names that must reach
// "the one instance" (Global::Instance, FortschrittAnzeige::Instance, ...) resolve through
// AppRegistry::current(). The registry is found through the application object, so nothing
// of it lives in static storage and a test's fresh registry shadows nothing of the last one.
class AppRegistry : public QObject {
    Q_OBJECT
public:
    // Becomes current; the previous current registry is remembered and becomes current again
    // when this one is destroyed (nested fixtures, a tool host inside a test).
    explicit AppRegistry(QObject* parent = nullptr);
    ~AppRegistry() override;

    // The registry of the running root, or nullptr before one exists.
    static AppRegistry* current();

    // Registers `object` as the one of its kind T. A second registration replaces the first;
    // a destroyed object unregisters itself.
    template <typename T>
    void put(T* object) {
        entries.insert(&T::staticMetaObject, QPointer<QObject>(object));
    }
    template <typename T>
    T* get() const {
        return qobject_cast<T*>(entries.value(&T::staticMetaObject).data());
    }
    // Removes the entry of kind T only when it is `object` (a second one leaving must not
    // unregister the first).
    template <typename T>
    void remove(T* object) {
        const auto it = entries.find(&T::staticMetaObject);
        if (it != entries.end() && it->data() == object)
            entries.erase(it);
    }

    // Shorthand for current()->get<T>(), nullptr without a registry.
    template <typename T>
    static T* find() {
        AppRegistry* registry = current();
        return registry ? registry->get<T>() : nullptr;
    }

    // The nearest T, from the current registry outwards through the ones it shadows: for
    // what an enclosing root hands to the roots nested in it (a test's stand-in for the
    // device, seen by the window the test opens).
    template <typename T>
    static T* findNearest() {
        for (AppRegistry* registry = current(); registry; registry = registry->previous.data()) {
            if (T* object = registry->get<T>())
                return object;
        }
        return nullptr;
    }

private:
    QHash<const QMetaObject*, QPointer<QObject>> entries;
    QPointer<AppRegistry> previous;
};
