#include "platform/ui/input/keyboardavoidance.h"

#include "platform/logging.h"
#include "platform/ui/input/inputpanel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// Qt leaves a scroll view's viewport margins to its subclasses; the scroll views here are
// plain ones built elsewhere, so they are reached through a subclass's right to them.
struct ViewportMargins : QAbstractScrollArea {
    static QMargins of(const QAbstractScrollArea* area) {
        const auto get = static_cast<QMargins (QAbstractScrollArea::*)() const>(
            &ViewportMargins::viewportMargins);
        return (area->*get)();
    }
    static void set(QAbstractScrollArea* area, const QMargins& margins) {
        const auto put = static_cast<void (QAbstractScrollArea::*)(const QMargins&)>(
            &ViewportMargins::setViewportMargins);
        (area->*put)(margins);
    }
};

QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Inner scroll views first: each one then finds the field where the inner ones put it.
void ensureVisibleInScrollViews(QWidget* focus) {
    for (QWidget* parent = focus->parentWidget(); parent; parent = parent->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(parent);
        if (area && area->widget() && area->widget()->isAncestorOf(focus))
            area->ensureWidgetVisible(focus);
    }
}

}  // namespace

KeyboardAvoidance::KeyboardAvoidance(InputPanel* panel_, QObject* parent)
    : QObject(parent), panel(panel_) {
    if (panel)
        connect(panel, &InputPanel::keyboardRectChanged, this, &KeyboardAvoidance::update);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &KeyboardAvoidance::scheduleUpdate);
}

KeyboardAvoidance::~KeyboardAvoidance() {
    for (Container& container : containers)
        makeRoom(container, QRect());
}

void KeyboardAvoidance::addScrollArea(QAbstractScrollArea* area) {
    add(area, true);
}

void KeyboardAvoidance::addOverlay(QWidget* overlay) {
    add(overlay, false);
}

void KeyboardAvoidance::add(QWidget* widget, bool scrollArea) {
    if (!widget)
        return;
    containers.append({widget, scrollArea, 0, 0, QPoint(), 0});
    widget->installEventFilter(this);
    scheduleUpdate();
}

int KeyboardAvoidance::coveredHeight(const QRect& container, const QRect& keyboard) {
    if (!container.intersects(keyboard))
        return 0;
    // A keyboard lies at the bottom of the screen: what is below its top edge is lost.
    return container.bottom() - std::max(keyboard.top(), container.top()) + 1;
}

void KeyboardAvoidance::update() {
    const QRect keyboard = panel ? panel->keyboardRect() : QRect();
    if (keyboard != lastKeyboard) {
        qCDebug(lcPlatform) << "on-screen keyboard at" << keyboard;
        lastKeyboard = keyboard;
    }
    containers.removeIf([](const Container& c) { return c.widget.isNull(); });
    for (Container& container : containers)
        makeRoom(container, keyboard);
    if (!keyboard.isEmpty())
        bringFocusIntoView();
}

bool KeyboardAvoidance::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            scheduleUpdate();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// After the event at hand: a newly focused field's screen may still be laying itself out.
void KeyboardAvoidance::scheduleUpdate() {
    if (updateScheduled)
        return;
    updateScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updateScheduled = false;
            update();
        },
        Qt::QueuedConnection);
}

void KeyboardAvoidance::makeRoom(Container& container, const QRect& keyboard) {
    if (!container.widget)
        return;
    if (!container.scrollArea) {
        makeRoomInOverlay(container, keyboard);
        return;
    }
    auto* area = static_cast<QAbstractScrollArea*>(container.widget.data());
    const bool shown = area->isVisible() && !keyboard.isEmpty();
    const int covered = shown ? coveredHeight(onScreen(area), keyboard) : 0;
    const bool coming = container.applied == 0 && covered > 0;
    const bool going = container.applied > 0 && covered == 0;
    if (coming)
        container.scrolledFrom = area->verticalScrollBar()->value();
    addBottomMargin(container, covered);
    if (going)
        area->verticalScrollBar()->setValue(container.scrolledFrom);
}

void KeyboardAvoidance::makeRoomInOverlay(Container& container, const QRect& keyboard) {
    QWidget* overlay = container.widget;
    QLayout* layout = overlay->layout();
    if (!layout)
        return;
    // Placed anew by its owner (a resize of the screen): that place is its own.
    if (container.shift != 0 && overlay->pos() != container.placedAt)
        container.shift = 0;
    // Where the overlay lies on its own.
    const QRect rect = onScreen(overlay).translated(0, container.shift);
    const int covered =
        overlay->isVisible() && !keyboard.isEmpty() ? coveredHeight(rect, keyboard) : 0;
    // A layout squeezed below what it needs lays its widgets over each other; wrapped texts
    // need more than their minimum.
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(rect.width())
                                                   : layout->minimumSize().height();
    const int minimum = needed - container.applied;
    addBottomMargin(container, std::clamp(covered, 0, std::max(0, rect.height() - minimum)));

    int shift = 0;
    QWidget* focus = QApplication::focusWidget();
    if (covered > 0 && focus && overlay->isAncestorOf(focus)) {
        const QRect field = onScreen(focus).translated(0, container.shift);
        shift = std::clamp(field.bottom() + 1 - keyboard.top(), 0, covered);
    }
    if (shift != container.shift) {
        overlay->move(overlay->x(), overlay->y() + container.shift - shift);
        container.shift = shift;
        container.placedAt = overlay->pos();
    }
}

// Only this class's own share changes: margins the screen design gave stay as they are.
void KeyboardAvoidance::addBottomMargin(Container& container, int wanted) {
    const int change = wanted - container.applied;
    if (change == 0)
        return;
    container.applied = wanted;
    QWidget* widget = container.widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget); area && container.scrollArea) {
        QMargins margins = ViewportMargins::of(area);
        margins.setBottom(margins.bottom() + change);
        ViewportMargins::set(area, margins);
        return;
    }
    QLayout* layout = widget->layout();
    QMargins margins = layout->contentsMargins();
    margins.setBottom(margins.bottom() + change);
    layout->setContentsMargins(margins);
    layout->activate();
}

void KeyboardAvoidance::bringFocusIntoView() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    for (const Container& container : containers) {
        if (container.widget && container.widget->isAncestorOf(focus)) {
            ensureVisibleInScrollViews(focus);
            return;
        }
    }
}
