/*
 * Runs click callbacks from two sources. Runtime handlers sit in a list that one slot, connected
 * in the constructor, walks at a click; design-time ones get a signal connection each, with a
 * parallel list that serves only to describe them. Within one thread Qt calls slots in connection
 * order, so the runtime handlers run before the design-time ones.
 */
#include "platform/ui/elements/handlerbutton.h"

#include "platform/softassert.h"

#include <QMetaObject>

HandlerButton::HandlerButton(QWidget* parent) : HandlerButton(QString(), parent) {}

HandlerButton::HandlerButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, &HandlerButton::runHandlers);
}

HandlerButton::HandlerId HandlerButton::addHandler(Handler handler) {
    if (!SOFT_ASSERT(handler)) {
        return 0;
    }
    // Ids count up from 1, so the 0 returned for an empty handler matches no entry.
    const HandlerId id = nextId_++;
    handlers_.append({id, std::make_shared<const Handler>(std::move(handler))});
    return id;
}

bool HandlerButton::removeHandler(HandlerId id) {
    return handlers_.removeIf([id](const Entry& entry) { return entry.id == id; }) > 0;
}

void HandlerButton::removeAllHandlers() {
    handlers_.clear();
}

void HandlerButton::addDesignTimeHandler(QObject* target, const QString& operation, Handler call) {
    if (!SOFT_ASSERT(call)) {
        return;
    }
    connect(this, &QPushButton::clicked, target ? target : this,
            [call = std::move(call)] { call(); });
    designTime_.append({target, operation});
    if (target) {
        // The connection ends with its target; so does its registry entry.
        connect(target, &QObject::destroyed, this, [this] {
            // When destroyed is emitted, QPointers to the target already read null, which is how
            // its entries are recognised.
            designTime_.removeIf(
                [](const DesignTimeHandler& h) { return h.hasTarget && !h.target; });
        });
        // A cleared QPointer looks like one that was never set. This flag keeps the cleanup above
        // from dropping entries that had no target to begin with.
        designTime_.last().hasTarget = true;
    }
}

void HandlerButton::addDesignTimeHandler(QObject* target, const char* method) {
    if (!SOFT_ASSERT(target && method)) {
        return;
    }
    QPointer<QObject> guarded(target);
    // The name is copied because the lambda uses it at later clicks, when the caller's string may
    // be gone.
    const QByteArray name(method);
    addDesignTimeHandler(target, QString::fromLatin1(name), [guarded, name] {
        if (guarded) {
            // The name is looked up at click time; invokeMethod returns false if the target has no
            // such method callable without arguments.
            SOFT_ASSERT(QMetaObject::invokeMethod(guarded, name.constData()));
        }
    });
}

std::optional<HandlerButton::DesignTimeHandler> HandlerButton::firstDesignTimeHandler() const {
    if (designTime_.isEmpty()) {
        return std::nullopt;
    }
    return designTime_.first();
}

QString HandlerButton::describeDesignTimeHandlers() const {
    const auto first = firstDesignTimeHandler();
    QString target;
    QString operation;
    if (first) {
        operation = first->operation;
        if (first->target) {
            target = first->target->objectName().isEmpty()
                         ? QString::fromLatin1(first->target->metaObject()->className())
                         : first->target->objectName();
        }
    }
    // Only the first handler is spelled out: with two registered, the first being "save" on an
    // object named "Form", the text is "Form, save, 2".
    return QStringLiteral("%1, %2, %3").arg(target, operation).arg(designTime_.size());
}

void HandlerButton::runHandlers() {
    // Copies keep every handler of this click alive, even when a handler removes it.
    const QList<Entry> snapshot = handlers_;
    // A handler may delete the button. The guard then ends the loop before the next handler, and
    // the snapshot, being local, outlives the button.
    const QPointer<HandlerButton> self(this);
    for (const Entry& entry : snapshot) {
        if (!self) {
            return;
        }
        (*entry.call)();
    }
}
