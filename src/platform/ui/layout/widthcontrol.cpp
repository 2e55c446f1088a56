/*
 * Sets a label's fixed width from the canvas width at construction, again at the first show if the
 * canvas was hidden, and then when the screen orientation differs from the remembered one.
 * SetWidth() runs the window's layout, fixes the label and then widens the scroll view around it,
 * in that order, as each step measures what the one before left. The subclass changes only how the
 * orientation signal reaches Check().
 */
#include "platform/ui/layout/widthcontrol.h"

#include "platform/logging.h"
#include "platform/ui/elements/elementlookup.h"
#include "platform/ui/layout/orientationwatch.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

constexpr char kCanvasName[] = "Canvas";
constexpr int kColumnMargin = 25;

}  // namespace

WidthControl::WidthControl(Parts parts_, QObject* parent)
    : QObject(parent),
      parts(parts_),
      text(parts.text),
      canvas(ElementLookup::findByName<QWidget>(parts.root, QString::fromLatin1(kCanvasName))) {
    if (!canvas || !text || !parts.orientation) {
        qCWarning(lcPlatform, "WidthControl: no canvas, text or orientation; the width stays");
        return;
    }
    orientation = parts.orientation->screenOrientation();
    SetWidth();
    // Made before the window has the screen's size, the start is when the canvas is shown.
    if (!canvas->isVisible()) {
        canvas->installEventFilter(this);
    }
    // The slot is virtual, so the signal reaches an override in a subclass.
    connect(parts.orientation, &OrientationWatch::changed, this,
            &WidthControl::OnOrientationChanged);
}

bool WidthControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas && event->type() == QEvent::Show) {
        canvas->removeEventFilter(this);
        if (text) {
            SetWidth();
        }
    }
    return QObject::eventFilter(watched, event);
}

int WidthControl::ColumnWidth() const {
    // A canvas 1280 wide gives 640 - 25 = 615; one 40 wide gives 0 instead of -5.
    return canvas ? std::max(0, canvas->width() / 2 - kColumnMargin) : -1;
}

void WidthControl::OnOrientationChanged() {
    Check();
}

void WidthControl::Check() {
    if (!canvas || !text || !parts.orientation) {
        return;
    }
    const Qt::ScreenOrientation now = parts.orientation->screenOrientation();
    if (now != orientation) {
        SetWidth();
        orientation = now;
    }
}

void WidthControl::SetWidth() {
    // The canvas follows the window only once its layout ran.
    if (QWidget* top = canvas->window(); top->layout()) {
        top->layout()->activate();
    }
    text->setFixedWidth(ColumnWidth());
    WidenScrollView();
}

// A scroll view does not grow with what it shows; the column inside one would be cut off at
// its right edge, so the view is given the room the column needs.
void WidthControl::WidenScrollView() {
    for (QWidget* w = text->parentWidget(); w != nullptr && w != canvas; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(w);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(text)) {
            continue;
        }
        if (QLayout* inner = scroll->widget()->layout()) {
            // The content's minimum must already count the label's new fixed width when it is read
            // below.
            inner->activate();
        }
        // The bar's width is added whether or not the bar shows: content of 655, a bar of 14 and a
        // frame of 1 give 671.
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        scroll->setMinimumWidth(scroll->widget()->minimumSizeHint().width() + bar +
                                2 * scroll->frameWidth());
        return;
    }
}

WidthControlNew::WidthControlNew(Parts parts_, QObject* parent) : WidthControl(parts_, parent) {}

void WidthControlNew::OnOrientationChanged() {
    if (parts.loop) {
        // A turn during the delay starts another step; only the newest id is kept, so IsWaiting()
        // speaks of that one.
        checkStep = parts.loop->start(CheckStep(), this);
    } else {
        Check();
    }
}

bool WidthControlNew::IsWaiting() const {
    return parts.loop && checkStep != 0 && parts.loop->isRunning(checkStep);
}

Task WidthControlNew::CheckStep() {
    // The check comes before the wait, so the delay holds back the end of the step and not the new
    // width.
    Check();
    co_await parts.loop->seconds(CheckDelay);
}
