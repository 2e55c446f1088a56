#pragma once

#include "platform/frameloop.h"
#include "platform/ui/touch/widgetzoom.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class TouchState;
struct TouchFrame;

// Zooms a content area with two fingers or the mouse wheel. The content fills its parent
// widget (the viewport, which clips it) at zoom 1; zoomed, it is laid out larger (see
// WidgetZoom), so its text stays sharp, and moved so that the point under the fingers or
// the mouse stays where it is on the screen.
//
// It runs a step on the frame loop only while a pinch is under way or the scale is still
// moving towards its target; otherwise it waits for two fingers or the wheel to arrive.
class PinchZoom : public QObject {
    Q_OBJECT
public:
    struct Parts {
        FrameLoop* loop = nullptr;
        TouchState* touch = nullptr;  // watching the viewport or an area around it
        QWidget* content = nullptr;   // a child of the viewport, not managed by a layout
        // Lays the content out at a zoom factor; by default a WidgetZoom of the content.
        std::function<void(qreal zoom)> applyZoom;
        // Lays the content out at `scale` and puts its top-left at `topLeft` (viewport
        // pixels), in place of applyZoom and the content's geometry: for a content that a
        // scroll view sizes and moves.
        std::function<void(qreal scale, QPointF topLeft)> place;
    };

    explicit PinchZoom(Parts parts, QObject* parent = nullptr);
    ~PinchZoom() override;

    // One frame: the pinch, the wheel and the scale animation.
    void Update();

    // The target zoom and the scale shown now.
    qreal CurrentZoom() const { return _currentZoom; }
    qreal Scale() const { return scale; }
    bool IsPinching() const { return _isPinching; }
    bool HasFrameStep() const { return frameStep != 0; }

    // Back to the design size at once (a new form, a new patient).
    void Reset();
    // Another content in the same viewport (a page switch): the one before goes back to its
    // design size, the new one starts there.
    void SetContent(QWidget* content);
    QWidget* Content() const { return content; }

    qreal _minZoom = 1;
    qreal _maxZoom = 10;
    qreal _zoomLerpSpeed = 10;  // per second
    qreal _mouseWheelSensitivity = 1;

    // Two fingers closer together than this (screen pixels) start no pinch: the zoom would
    // follow the tiniest movement without bound.
    static constexpr qreal kMinPinchDistance = 10;
    // One notch of the wheel (120 units of angle) counts as this much wheel movement.
    static constexpr qreal kWheelPerNotch = 0.1;
    // The animation ends once the scale is this close to its target.
    static constexpr qreal kSettled = 0.001;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Two fingers went down far enough apart: whatever the first one pressed is no tap.
    void pinchStarted();

private:
    void StartPinch(QPointF first, QPointF second);
    // True when the fingers' midpoint moved: the content moves with it.
    bool UpdatePinch(QPointF first, QPointF second);
    void Wheel(const TouchFrame& frame);
    void Animate();
    void SetCentre(QPointF screenPosition);
    void Place();
    bool Settled() const;
    void Wake();
    void Sleep();
    QWidget* Viewport() const;

    Parts parts;
    QPointer<QWidget> content;
    std::unique_ptr<WidgetZoom> widgetZoom;
    bool zoomsItself = false;

    qreal _currentZoom = 1;
    bool _isPinching = false;
    qreal _startPinchDist = 0;
    qreal _startPinchZoom = 1;
    // In the content's design coordinates (its pixels at zoom 1).
    QPointF _startPinchCenterPosition;
    QPointF _startPinchScreenPosition;

    qreal scale = 1;
    double lastFrameTime = 0;
    FrameLoop::Id frameStep = 0;
};
