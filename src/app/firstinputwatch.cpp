/*
 * Filters the events of the whole application and runs a stored function once, just before the
 * first input event is delivered, unless stop() comes first.
 */
#include "app/firstinputwatch.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace {

// ShortcutOverride is listed because Qt sends it ahead of the KeyPress of the same key.
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::Wheel:
        case QEvent::Gesture:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

FirstInputWatch::FirstInputWatch(std::function<void()> beforeInput, QObject* parent)
    : QObject(parent), beforeInput(std::move(beforeInput)) {
    QCoreApplication::instance()->installEventFilter(this);
}

FirstInputWatch::~FirstInputWatch() {
    stop();
}

void FirstInputWatch::stop() {
    beforeInput = nullptr;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstInputWatch::eventFilter(QObject* watched, QEvent* event) {
    if (beforeInput && IsInput(event->type())) {
        QCoreApplication::instance()->removeEventFilter(this);
        // The member is emptied before the call, so input handled while the function runs cannot
        // start it again, and stop() cannot destroy it in mid-call.
        std::exchange(beforeInput, nullptr)();
    }
    return QObject::eventFilter(watched, event);
}
