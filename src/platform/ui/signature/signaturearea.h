#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

// The signing box on screen: a rectangle with the aspect of the output image, fitted into
// whatever room the widget has. Strokes are kept relative to this box (x and y from 0 to 1,
// widths as a fraction of the box width), so turning the tablet or resizing the window
// redraws the same signature, scaled but never distorted or cut off.
class SignatureArea {
public:
    // The size of the image a signature is delivered as; its aspect is the box's aspect.
    static constexpr QSize kOutputSize{1200, 400};

    SignatureArea() = default;
    explicit SignatureArea(const QRectF& box) : box_(box) {}

    // The largest box of the output aspect inside `available`, centred in it.
    static SignatureArea fitted(const QRectF& available);

    const QRectF& box() const { return box_; }
    bool isValid() const { return box_.width() > 0 && box_.height() > 0; }
    bool contains(const QPointF& widgetPoint) const { return box_.contains(widgetPoint); }

    // Widget coordinates to box-relative ones, clamped to the box so that a stroke leaving
    // the box runs along its edge instead of being lost in the image.
    QPointF toNormalised(const QPointF& widgetPoint) const;
    QPointF toWidget(const QPointF& normalised) const;
    qreal toWidgetWidth(qreal normalisedWidth) const { return normalisedWidth * box_.width(); }

private:
    QRectF box_;
};
