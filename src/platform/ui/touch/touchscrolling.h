#pragma once

#include "platform/frameloop.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;
class QTouchEvent;
class QWidget;
class QWindow;

// One finger drags the scroll views it lands on, and a quick drag flicks them on until the
// flick slows down or the content reaches its end (no bounce past it).
//
// Touches are read where the window receives them, before Qt hands them to its widgets, and
// nothing is accepted: a touch that does not move still reaches the widget below as a tap. A
// touch becomes a drag once it has moved kDragStart pixels, along the axis it moved most on;
// only a view that scrolls along that axis takes it. The widget the finger pressed is then let
// go without a click, and the mouse moves Qt makes of the finger no longer reach it. A drag
// along an axis no view takes is left alone (on the form's pages a horizontal one turns the
// page), and so is every touch while a second finger is down (two fingers zoom).
//
// The frame loop runs a step only while a finger drags or a flick moves: idle, nothing wakes.
class TouchScrolling : public QObject {
    Q_OBJECT
public:
    explicit TouchScrolling(FrameLoop& loop, QObject* parent = nullptr);
    ~TouchScrolling() override;

    // A finger drags `area` along the given axes (where it has a scroll range there).
    void addScrollArea(QAbstractScrollArea* area,
                       Qt::Orientations axes = Qt::Vertical | Qt::Horizontal);
    // Every scroll view in `root`'s window below it that is not added yet, on both axes.
    void addScrollAreasBelow(QWidget* root);

    // Whether the touch that began at `screenPosition` was taken as a drag: the touches of
    // the last few drags are remembered, so that a step reading touches a frame or two later
    // still knows.
    bool Scrolled(const QPointF& screenPosition) const;
    bool IsDragging() const { return phase == Phase::Dragging; }
    bool IsFlicking() const { return phase == Phase::Flicking; }
    bool HasFrameStep() const { return frameStep != 0; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // A finger must move this far (screen pixels) before it drags: a fingertip wobbles
    // during a tap. Well below the page swipe's 50 px, so that a drag is decided first.
    static constexpr qreal kDragStart = 16;
    // A flick starts at this speed or more (pixels per second) and ends below kFlickStop.
    static constexpr qreal kFlickStart = 200;
    static constexpr qreal kFlickStop = 20;
    static constexpr qreal kMaxFlickSpeed = 6000;
    // The flick's speed falls to 1/e in this many seconds.
    static constexpr qreal kFlickDecay = 0.35;
    // The release's speed is the movement over this last stretch of time.
    static constexpr double kVelocityWindow = 0.1;

private:
    enum class Phase { Idle, Pending, Dragging, Flicking, Declined };
    struct Registered {
        QPointer<QAbstractScrollArea> area;
        Qt::Orientations axes;
    };
    struct Sample {
        double time;
        qreal value;
    };

    void onTouch(QWindow* window, QTouchEvent* event);
    void begin(QWindow* window, int id, const QPointF& position);
    void move(const QPointF& position);
    void release();
    void decline();
    bool claim(const QPointF& position);
    void letGoOfPress();
    void dragTo(const QPointF& position);
    bool swallowsMouse(QObject* watched, QEvent* event) const;
    QList<Registered> areasAt(QWindow* window, const QPointF& screenPosition);
    bool isRegistered(const QAbstractScrollArea* area) const;
    QScrollBar* bar() const;
    void step();
    void flick();
    void startStep();
    void stopStep();

    FrameLoop& loop;
    QList<Registered> areas;
    bool filtering = false;

    Phase phase = Phase::Idle;
    int touchId = 0;
    QPointF startPosition;
    QList<Registered> candidates;  // innermost first
    QPointer<QWidget> pressed;     // what the finger landed on
    QPointer<QWidget> popupBefore;
    QPointer<QAbstractScrollArea> dragged;
    Qt::Orientation axis = Qt::Vertical;
    int startValue = 0;
    qreal position = 0;  // of the flick, in scroll bar units
    qreal velocity = 0;  // scroll bar units per second
    int lastSet = 0;
    double lastTime = 0;
    QList<Sample> samples;
    QList<QPointF> scrolledStarts;
    FrameLoop::Id frameStep = 0;
};
