#pragma once

#include "platform/frameloop.h"

#include <QObject>
#include <QPointer>

class OrientationWatch;
class QLabel;
class QWidget;

// Keeps a text column at half the canvas width (less 25 pixels) as the tablet is turned.
// The width is set at start (made before its window is shown: when the canvas is first
// shown) and again whenever the screen orientation changes; a resize that keeps the
// orientation leaves it.
class WidthControl : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QLabel* text = nullptr;
        QWidget* root = nullptr;  // where the canvas, named "Canvas", is found
        OrientationWatch* orientation = nullptr;
        FrameLoop* loop = nullptr;  // only WidthControlNew needs it
    };

    // Shared by all instances of WidthControlNew.
    static constexpr double CheckDelay = 0.5;

    explicit WidthControl(Parts parts, QObject* parent = nullptr);

    // The width the rule gives for the canvas as it is now; -1 without a canvas.
    int ColumnWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the width when the orientation differs from the remembered one.
    void Check();
    virtual void OnOrientationChanged();

    Parts parts;

private:
    void SetWidth();
    void WidenScrollView();

    QPointer<QLabel> text;
    QPointer<QWidget> canvas;
    Qt::ScreenOrientation orientation = Qt::PrimaryOrientation;
};

// The same, with the check run in a step of the frame loop that then waits CheckDelay
// before it ends.
class WidthControlNew : public WidthControl {
    Q_OBJECT
public:
    explicit WidthControlNew(Parts parts, QObject* parent = nullptr);

    // A check's step is still waiting out its delay.
    bool IsWaiting() const;

protected:
    void OnOrientationChanged() override;

private:
    Task CheckStep();

    FrameLoop::Id checkStep = 0;
};
