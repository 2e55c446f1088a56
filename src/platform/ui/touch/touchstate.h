#pragma once

#include "platform/ui/touch/touchframe.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class FrameLoop;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

// Collects the touches (and, on a desktop, left-button mouse drags and the wheel) that land
// on one area of the screen, for steps of the frame loop that read them once per frame.
//
// Each phase of a touch is reported in a frame of its own, in order: a touch that went down,
// moved and came up between two frames is seen as began, moved and ended in three frames,
// so that no step misses a swipe because the events came in a burst. Moves between two
// reads are merged into one.
//
// Touches are read where the window receives them, before Qt hands them to its widgets
// (which see no further touch events once they ignore the first), and are counted when they
// go down on a widget of the area. Mouse and wheel events are counted when they reach a
// widget of the area; an event travelling up from a child to its parents counts once.
// Nothing is accepted here, so taps still reach the buttons as clicks.
class TouchState : public QObject {
    Q_OBJECT
public:
    static constexpr int kMouseId = -1;

    explicit TouchState(FrameLoop& loop, QObject* parent = nullptr);

    // Watches `area` (and everything inside it) from now on; null watches nothing.
    void watch(QWidget* area);

    // This frame's touches. The first read in a frame of the loop moves on by one frame; any
    // further read in the same frame returns the same.
    const TouchFrame& frame();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A touch (or a mouse drag) went down on the area: a reader that sleeps while nothing is
    // down wakes up here and reads frames until none is left.
    void touchBegan();

private:
    struct Record {
        TouchPhase phase;
        QPointF position;
    };
    struct Tracked {
        int id;
        bool fromMouse;
        bool down;
        QPointF startPosition;
        QPointF latestPosition;
        QPointF reportedPosition;
        bool reported;
        QList<Record> pending;
    };
    struct WheelKey {
        quint64 timestamp;
        QPointF position;
        QPoint angle;
        bool operator==(const WheelKey&) const = default;
    };

    bool isInsideArea(QObject* receiver) const;
    bool isAreaWindow(QObject* receiver) const;
    bool hitsArea(const QPointF& screenPosition) const;
    void onTouch(QTouchEvent* event);
    void onMouse(QMouseEvent* event);
    void onWheel(QWheelEvent* event);
    void begin(int id, bool fromMouse, const QPointF& position);
    void move(Tracked& touch, const QPointF& position);
    void end(Tracked& touch, TouchPhase phase, const QPointF& position);
    Tracked* findDown(int id, bool fromMouse);
    void advance();

    FrameLoop& loop_;
    QPointer<QWidget> area_;
    bool filtering_ = false;
    long long frameIndex_ = -1;
    TouchFrame frame_;
    QList<Tracked> tracked_;
    qreal wheelSteps_ = 0;
    QPointF wheelPosition_;
    WheelKey lastWheel_{};
};
