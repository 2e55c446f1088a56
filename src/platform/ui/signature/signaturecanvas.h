#pragma once

#include "platform/ui/signature/signaturearea.h"
#include "platform/ui/signature/signaturestrokes.h"

#include <QWidget>

class QTouchEvent;

// The signing surface: takes strokes from one finger, a stylus (its pressure sets the line
// width) or the mouse, keeps them as vectors relative to the signing box and paints them
// anew for whatever size the widget has.
class SignatureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SignatureCanvas(QWidget* parent = nullptr);

    const SignatureStrokes& strokes() const { return strokes_; }
    void clear();
    // The signing box for the widget's current size.
    SignatureArea area() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void strokesChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kNoTouch = -1;

    void handleTouch(QTouchEvent* event);
    bool beginAt(const QPointF& widgetPoint, qreal pressure);
    void extendTo(const QPointF& widgetPoint, qreal pressure);
    void endStroke();
    void paintGuide(QPainter& painter, const SignatureArea& area) const;

    SignatureStrokes strokes_;
    int touchId_ = kNoTouch;  // the finger that draws; further fingers are ignored
};
