#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/frameloop.h"

// A ring of dots that turns while something is awaited, so that a wait never looks like a
// hang. It turns only between start and stop: it keeps no step in the frame loop otherwise,
// and the app can sleep.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    ~BusyIndicator() override;

    // Shows the ring and turns it with the frames of `loop`; again while turning changes
    // nothing.
    void start(FrameLoop* loop);
    // Hides the ring and leaves the frame loop.
    void stop();
    bool isTurning() const { return step_ != 0; }
    // The dot drawn brightest, 0 to kDots - 1: it moves on as the frame-loop time goes on.
    int leadingDot() const { return leadingDot_; }

    static constexpr int kDots = 12;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void turn();

    QPointer<FrameLoop> loop_;
    int step_ = 0;
    double startedAt_ = 0.0;
    int leadingDot_ = 0;
};
