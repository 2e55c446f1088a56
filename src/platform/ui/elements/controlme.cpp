/*
 * Keeps a button's enabled state equal to an on/off flag and tints the pictures of its child
 * labels when that state is changed here. SetOnOff applies the flag at once; a change made
 * elsewhere reaches the event filter, which schedules a Sync that restores the flag's state. With
 * a current AppRegistry, the first instance registers itself and a later one deletes its own
 * button.
 */
#include "platform/ui/elements/controlme.h"

#include "platform/appregistry.h"
#include "platform/frameloop.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QLabel>

namespace {

// Each channel of every pixel multiplied by the colour's, alpha included; white keeps the
// picture as it is.
QPixmap multiplied(const QPixmap& original, const QColor& color) {
    if (color == QColor(Qt::white)) {
        return original;
    }
    QImage image = original.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Dividing by 255 makes 255 the neutral factor: a channel of 200 under a colour
            // channel of 128 becomes 100.
            line[x] = qRgba(qRed(pixel) * color.red() / 255, qGreen(pixel) * color.green() / 255,
                            qBlue(pixel) * color.blue() / 255, qAlpha(pixel) * color.alpha() / 255);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

ControlMe::ControlMe(Parts parts)
    : QObject(parts.me),
      me(parts.me),
      onOff(parts.onOff),
      loop(parts.loop),
      disabledColor(parts.disabledColor) {
    if (!me) {
        return;
    }
    AppRegistry* current = AppRegistry::current();
    if (current && current->get<ControlMe>()) {
        // This object is the button's child and goes with it; the null me keeps Sync idle until
        // then.
        me->deleteLater();
        me = nullptr;
        return;
    }
    if (current) {
        current->put(this);
        registry = current;
    }
    if (!disabledColor.isValid()) {
        disabledColor = me->palette().color(QPalette::Disabled, QPalette::Button);
    }
    for (QObject* child : me->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (label && !label->pixmap().isNull()) {
            // The untinted picture is kept, since tinting an already tinted one would darken it
            // further each time.
            children.append({label, label->pixmap()});
        }
    }
    me->installEventFilter(this);
    Sync();
}

ControlMe::~ControlMe() {
    // registry is set only for the instance that was put there, so a rejected one does not touch
    // the entry.
    if (registry) {
        registry->remove(this);
    }
}

ControlMe* ControlMe::Instance() {
    return AppRegistry::find<ControlMe>();
}

void ControlMe::SetOnOff(bool on) {
    onOff = on;
    Sync();
}

bool ControlMe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == me && event->type() == QEvent::EnabledChange) {
        ScheduleSync();
    }
    return false;
}

void ControlMe::ScheduleSync() {
    // Several changes before the run lead to a single Sync. Sync's own setEnabled also comes
    // through here, and the run it causes finds nothing left to change.
    if (syncPending) {
        return;
    }
    syncPending = true;
    const auto run = [this] {
        // Cleared before Sync, so that a change made during it can schedule the next run.
        syncPending = false;
        Sync();
    };
    if (loop) {
        loop->callAfter(0, run, this);
    } else {
        // Without a frame loop the call waits in Qt's event queue until the current event has been
        // handled.
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    }
}

void ControlMe::Sync() {
    if (!me) {
        return;
    }
    // The button's own flag; a disabled panel around it is not the button refusing input.
    const bool acceptsInput = !me->testAttribute(Qt::WA_ForceDisabled);
    // Each branch acts only on a mismatch, which is what ends the cycle of change, event and Sync.
    if (onOff && !acceptsInput) {
        me->setEnabled(true);
        Colour(Qt::white);
    } else if (!onOff && acceptsInput) {
        me->setEnabled(false);
        Colour(disabledColor);
    }
}

void ControlMe::Colour(const QColor& color) {
    for (const ChildImage& child : std::as_const(children)) {
        if (child.label) {
            child.label->setPixmap(multiplied(child.original, color));
        }
    }
}
