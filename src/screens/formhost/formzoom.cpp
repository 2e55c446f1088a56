#include "screens/formhost/formzoom.h"

#include "platform/ui/touch/pinchzoom.h"
#include "platform/ui/touch/touchstate.h"
#include "platform/ui/touch/widgetzoom.h"
#include "screens/logging.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <cmath>

namespace {

// Scales this close to 1 are the design size: no wider page, no horizontal bar.
constexpr qreal kDesign = 0.001;

}  // namespace

FormZoom::FormZoom(FrameLoop& loop, QScrollArea* pages_, QObject* parent)
    : QObject(parent), pages(pages_) {
    if (!pages) {
        qCWarning(lcScreens, "FormZoom without a page scroll view: no zoom");
        return;
    }
    designHorizontal = pages->horizontalScrollBarPolicy();
    touch = std::make_unique<TouchState>(loop);
    touch->watch(pages);
    PinchZoom::Parts parts;
    parts.loop = &loop;
    parts.touch = touch.get();
    parts.content = pages->widget();
    parts.place = [this](qreal scale, QPointF topLeft) { Place(scale, topLeft); };
    page = pages->widget();
    if (page) {
        designMinWidth = page->minimumWidth();
        widgetZoom = std::make_unique<WidgetZoom>(page, false);
    }
    zoom = std::make_unique<PinchZoom>(std::move(parts));
    connect(zoom.get(), &PinchZoom::pinchStarted, this, &FormZoom::CancelPress);
    // Two fingers pan a zoomed page here; Qt's own pan gesture of the view would move it as
    // well, by half the way the first finger had moved, the moment the second one lands.
    pages->viewport()->ungrabGesture(Qt::PanGesture);
    pages->viewport()->installEventFilter(this);
    qApp->installEventFilter(this);
}

FormZoom::~FormZoom() {
    if (zoom) {
        Release();
    }
}

void FormZoom::Reset() {
    if (zoom) {
        zoom->Reset();
    }
}

bool FormZoom::eventFilter(QObject* watched, QEvent* event) {
    if (!pages || !zoom) {
        return false;
    }
    switch (event->type()) {
        case QEvent::ChildAdded:
            // The page navigation puts each page it shows into the view; its show follows.
            if (watched == pages->viewport()) {
                static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            }
            break;
        case QEvent::ShowToParent:
            if (watched == pages->widget()) {
                Follow();
            }
            break;
        case QEvent::TouchBegin:
            if (watched == pages->window()->windowHandle()) {
                Follow();
            }
            break;
        case QEvent::Wheel:
            if (InsideViewport(watched)) {
                Follow();
                // Handed to the zoom's watchers here, whichever of the filters runs first
                // (each counts an event once), and kept from the widgets below.
                touch->eventFilter(watched, event);
                zoom->eventFilter(watched, event);
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

bool FormZoom::InsideViewport(QObject* receiver) const {
    if (!receiver->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(receiver);
    return widget == pages->viewport() || pages->viewport()->isAncestorOf(widget);
}

// Another page in the view: the one before leaves at its design size.
void FormZoom::Follow() {
    QWidget* shown = pages->widget();
    if (shown == page) {
        return;
    }
    Release();
    page = shown;
    if (page) {
        designMinWidth = page->minimumWidth();
        widgetZoom = std::make_unique<WidgetZoom>(page, false);
    }
    zoom->SetContent(page);
}

void FormZoom::Release() {
    zoom->Reset();
    widgetZoom.reset();
    page = nullptr;
}

void FormZoom::Place(qreal scale, QPointF topLeft) {
    // Laying the page out resizes the view's viewport when a scroll bar comes or goes, and
    // that asks for the same place again.
    if (placing) {
        placeAgain = true;
        return;
    }
    placing = true;
    for (int round = 0; round < 3; ++round) {
        placeAgain = false;
        LayOut(scale, topLeft);
        if (!placeAgain) {
            break;
        }
    }
    placing = false;
}

void FormZoom::LayOut(qreal scale, QPointF topLeft) {
    if (!page || !pages || !widgetZoom) {
        return;
    }
    const bool zoomed = std::abs(scale - 1) > kDesign;
    widgetZoom->apply(scale);
    pages->setHorizontalScrollBarPolicy(zoomed ? Qt::ScrollBarAsNeeded : designHorizontal);
    const int width = int(std::lround(pages->viewport()->width() * scale));
    page->setMinimumWidth(zoomed ? std::max(designMinWidth, width) : designMinWidth);
    if (page->layout()) {
        page->layout()->activate();
    }
    // Sizes the page and sets the bars' ranges now, not one event later, so that the bars
    // can take the position.
    pages->setWidgetResizable(pages->widgetResizable());
    if (zoomed) {
        pages->horizontalScrollBar()->setValue(int(std::lround(-topLeft.x())));
        pages->verticalScrollBar()->setValue(int(std::lround(-topLeft.y())));
    }
}

// Qt turns the first finger into a mouse press as well; with the second one down it is a
// pinch, and the button under the first finger must not take its release as a click.
void FormZoom::CancelPress() {
    if (!page) {
        return;
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isDown()) {
            continue;
        }
        const QPointF outside(-1, -1);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, button->mapToGlobal(outside),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
    }
}
