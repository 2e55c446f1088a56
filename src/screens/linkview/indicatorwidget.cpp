/*
 * Paints a round light with a contrasting ring; the ring is worked out at each paint, so it
 * follows both the light's colour and the surface's.
 */
#include "screens/linkview/indicatorwidget.h"

#include "screens/linkview/linkcolors.h"

#include <QPainter>

IndicatorWidget::IndicatorWidget(QWidget* parent) : QWidget(parent), current(LinkColors::white()) {
    setObjectName(QStringLiteral("Verbindung"));
}

void IndicatorWidget::setColor(const QColor& color) {
    if (LinkColors::same(color, current))
        return;
    current = color;
    update();
}

void IndicatorWidget::setSurface(const QColor& color) {
    surfaceColor = color;
    update();
}

QColor IndicatorWidget::ring() const {
    return LinkColors::outline(current, surfaceColor);
}

void IndicatorWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring(), 2));
    painter.setBrush(current);
    // The 2 pixel pen straddles the ellipse's edge, so the circle stays 3 pixels short: in 24 by
    // 24 it is 21 wide, starting at 1.
    const int side = qMin(width(), height()) - 3;
    painter.drawEllipse(QRect((width() - side) / 2, (height() - side) / 2, side, side));
}
