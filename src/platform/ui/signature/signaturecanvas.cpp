/*
 * Turns touch, stylus and mouse input into strokes and paints them. The three sources share
 * beginAt, extendTo and endStroke, which work on the one strokes_ object; touch also remembers
 * which finger draws. Points are stored as fractions of the box, and the box is worked out anew
 * from the widget size at each use, so a resize converts nothing. strokesChanged is sent when a
 * stroke begins and on clear, not for the points in between.
 */
#include "platform/ui/signature/signaturecanvas.h"

#include "platform/ui/signature/signatureimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>

namespace {

constexpr int kMargin = 12;

}  // namespace

SignatureCanvas::SignatureCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SignatureCanvas"));
    // Without this attribute Qt delivers no touch events to the widget, only the mouse events made
    // from them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SignatureCanvas::clear() {
    strokes_.clear();
    // A finger still down at this moment no longer draws; it has to be lifted and pressed again.
    touchId_ = kNoTouch;
    update();
    emit strokesChanged();
}

SignatureArea SignatureCanvas::area() const {
    // A widget of 624 by 424 leaves 600 by 400 inside the margins, so the box is 600 by 200 with
    // its top at 112.
    return SignatureArea::fitted(QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

QSize SignatureCanvas::sizeHint() const {
    return SignatureArea::kOutputSize / 2;
}

QSize SignatureCanvas::minimumSizeHint() const {
    return SignatureArea::kOutputSize / 8;
}

bool SignatureCanvas::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            handleTouch(static_cast<QTouchEvent*>(event));
            return true;
        default:
            return QWidget::event(event);
    }
}

void SignatureCanvas::handleTouch(QTouchEvent* event) {
    // Accepting the touch keeps Qt from also sending it as mouse events.
    event->accept();
    // A cancelled touch only ends the stroke; the points drawn so far stay.
    if (event->type() == QEvent::TouchCancel) {
        endStroke();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        // A finger claims the drawing only if its press lands in the box. One pressed outside
        // leaves touchId_ free for the next finger and draws nothing when it slides in.
        if (touchId_ == kNoTouch && point.state() == QEventPoint::Pressed) {
            if (beginAt(point.position(), SignatureStrokes::kNominalPressure)) {
                touchId_ = point.id();
            }
        } else if (point.id() == touchId_ && point.state() != QEventPoint::Stationary) {
            extendTo(point.position(), SignatureStrokes::kNominalPressure);
            if (point.state() == QEventPoint::Released) {
                endStroke();
            }
        }
    }
}

void SignatureCanvas::tabletEvent(QTabletEvent* event) {
    // An accepted stylus event is not repeated as a mouse event, which would draw with the nominal
    // pressure.
    event->accept();
    switch (event->type()) {
        case QEvent::TabletPress:
            beginAt(event->position(), event->pressure());
            break;
        case QEvent::TabletMove:
            extendTo(event->position(), event->pressure());
            break;
        case QEvent::TabletRelease:
            // The release position is added first, so that the stroke reaches the point where the
            // pen was lifted.
            extendTo(event->position(), event->pressure());
            endStroke();
            break;
        default:
            break;
    }
}

void SignatureCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        beginAt(event->position(), SignatureStrokes::kNominalPressure);
    }
}

void SignatureCanvas::mouseMoveEvent(QMouseEvent* event) {
    // For a move, button() is NoButton; the buttons held down are in buttons().
    if (event->buttons() & Qt::LeftButton) {
        extendTo(event->position(), SignatureStrokes::kNominalPressure);
    }
}

void SignatureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        extendTo(event->position(), SignatureStrokes::kNominalPressure);
        endStroke();
    }
}

bool SignatureCanvas::beginAt(const QPointF& widgetPoint, qreal pressure) {
    const SignatureArea box = area();
    // An empty box contains no point, so nothing can be started while the widget is too small.
    if (!box.contains(widgetPoint)) {
        return false;
    }
    strokes_.begin({box.toNormalised(widgetPoint), SignatureStrokes::widthForPressure(pressure)});
    update();
    emit strokesChanged();
    return true;
}

void SignatureCanvas::extendTo(const QPointF& widgetPoint, qreal pressure) {
    // A press refused by beginAt opens no stroke and clear drops the open one, so the moves that
    // follow add nothing.
    if (!strokes_.isDrawing()) {
        return;
    }
    strokes_.extend(
        {area().toNormalised(widgetPoint), SignatureStrokes::widthForPressure(pressure)});
    update();
}

void SignatureCanvas::endStroke() {
    strokes_.end();
    touchId_ = kNoTouch;
}

void SignatureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(232, 232, 232));
    const SignatureArea box = area();
    if (!box.isValid()) {
        return;
    }
    painter.fillRect(box.box(), SignatureImage::paperColor());
    painter.setPen(QColor(190, 190, 190));
    // A one-pixel outline reaches one pixel past the right and bottom of its rectangle, hence the
    // smaller one.
    painter.drawRect(box.box().adjusted(0, 0, -1, -1));
    // The guide comes before the strokes so that the ink lies over it.
    paintGuide(painter, box);
    SignatureImage::paint(painter, strokes_, box);
}

void SignatureCanvas::paintGuide(QPainter& painter, const SignatureArea& area) const {
    // A line to sign on and a cross at its start; they are not part of the image.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // All measures are fractions of the box. At 600 by 200 the line is 1.2 pixels thick and runs
    // from x 36 to 564 at y 156, and the cross ends about 4 pixels above it.
    painter.setPen(QPen(QColor(200, 200, 200), qMax(1.0, area.toWidgetWidth(0.002))));
    const QPointF start = area.toWidget({0.06, 0.78});
    painter.drawLine(start, area.toWidget({0.94, 0.78}));
    const qreal cross = area.toWidgetWidth(0.012);
    const QPointF centre = start + QPointF(cross, -cross * 1.6);
    painter.drawLine(centre + QPointF(-cross, -cross), centre + QPointF(cross, cross));
    painter.drawLine(centre + QPointF(-cross, cross), centre + QPointF(cross, -cross));
    painter.restore();
}
