#pragma once

#include <QList>
#include <QPointF>

// One sampled point of a stroke, relative to the signing box (see SignatureArea).
struct SignaturePoint {
    QPointF position;  // x and y from 0 to 1 across the box
    qreal width = 0;   // line width as a fraction of the box width

    bool operator==(const SignaturePoint&) const = default;
};

using SignatureStroke = QList<SignaturePoint>;

// The signature as vectors: the strokes in the order they were drawn. The widgets only add
// points and paint from here, so the signature survives any change of the window's size.
class SignatureStrokes {
public:
    // Line width for a pen pressure from 0 to 1. Finger and mouse have no useful pressure
    // and draw at kNominalPressure.
    static constexpr qreal kNominalPressure = 0.5;
    static qreal widthForPressure(qreal pressure);

    // begin() ends a stroke still open. extend() and end() without an open stroke do
    // nothing; a point equal to the last one is not added twice.
    void begin(const SignaturePoint& point);
    void extend(const SignaturePoint& point);
    void end();
    void clear();

    bool isEmpty() const { return strokes_.isEmpty(); }
    bool isDrawing() const { return drawing_; }
    const QList<SignatureStroke>& strokes() const { return strokes_; }

private:
    QList<SignatureStroke> strokes_;
    bool drawing_ = false;
};
