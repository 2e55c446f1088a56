/*
 * Draws a ring of dots whose brightest one moves round with the frame-loop time. start registers
 * turn as a step of the loop, turn works out the leading dot and asks for a repaint, and stop
 * takes the step out again. The step number doubles as the running flag, with 0 meaning stopped.
 */
#include "screens/overlay/busyindicator.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

// One turn a second: calm, but clearly moving.
constexpr double kTurnSeconds = 1.0;
constexpr int kSide = 56;

}  // namespace

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BusyIndicator"));
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

BusyIndicator::~BusyIndicator() {
    stop();
}

QSize BusyIndicator::sizeHint() const {
    return {kSide, kSide};
}

void BusyIndicator::start(FrameLoop* loop) {
    // A null loop leaves a running ring as it is; another loop takes over through the stop below.
    if (loop == nullptr || (isTurning() && loop == loop_)) {
        return;
    }
    stop();
    loop_ = loop;
    startedAt_ = loop->now();
    leadingDot_ = 0;
    step_ = loop->addStep([this] { turn(); }, this);
    show();
}

void BusyIndicator::stop() {
    if (loop_ && step_ != 0) {
        loop_->removeStep(step_);
    }
    step_ = 0;
    loop_ = nullptr;
    hide();
}

void BusyIndicator::turn() {
    const double turns = (loop_->now() - startedAt_) / kTurnSeconds;
    // A quarter turn gives dot 3. At 0.97 of a turn, 11.64 rounds to 12, which the modulo brings
    // back to 0.
    const int dot = int(std::lround((turns - std::floor(turns)) * kDots)) % kDots;
    if (dot != leadingDot_) {
        leadingDot_ = dot;
        update();
    }
}

void BusyIndicator::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = kSide * 0.38;
    const qreal dotRadius = kSide * 0.07;
    const QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < kDots; ++i) {
        // The leading dot is solid; the ones behind it fade like a tail.
        const int behind = (leadingDot_ - i + kDots) % kDots;
        QColor shade = colour;
        // The leading dot has alpha 1.0, the one 11 behind it 0.2.
        shade.setAlphaF(1.0 - 0.8 * behind / (kDots - 1));
        painter.setBrush(shade);
        // The quarter turn taken off puts dot 0 at the top.
        const qreal angle = 2 * M_PI * i / kDots - M_PI / 2;
        painter.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)),
                            dotRadius, dotRadius);
    }
}
