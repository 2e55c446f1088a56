/*
 * Fits the signing box into the available room and converts points between widget pixels and
 * fractions of that box.
 */
#include "platform/ui/signature/signaturearea.h"

#include <QtGlobal>

SignatureArea SignatureArea::fitted(const QRectF& available) {
    if (available.width() <= 0 || available.height() <= 0) {
        return SignatureArea();
    }
    // The aspect is 3. In 900 by 200 the full width would need a height of 300, so the height
    // decides and the box becomes 600 by 200.
    const qreal aspect = qreal(kOutputSize.width()) / kOutputSize.height();
    QSizeF size(available.width(), available.width() / aspect);
    if (size.height() > available.height()) {
        size = QSizeF(available.height() * aspect, available.height());
    }
    QRectF box(QPointF(), size);
    box.moveCenter(available.center());
    return SignatureArea(box);
}

QPointF SignatureArea::toNormalised(const QPointF& widgetPoint) const {
    // Without a box there is nothing to divide by below.
    if (!isValid()) {
        return {};
    }
    const qreal x = (widgetPoint.x() - box_.left()) / box_.width();
    const qreal y = (widgetPoint.y() - box_.top()) / box_.height();
    return {qBound(0.0, x, 1.0), qBound(0.0, y, 1.0)};
}

QPointF SignatureArea::toWidget(const QPointF& normalised) const {
    return {box_.left() + normalised.x() * box_.width(),
            box_.top() + normalised.y() * box_.height()};
}
