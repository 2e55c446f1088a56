#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>

class FrameLoop;
class PinchZoom;
class QScrollArea;
class QWidget;
class TouchState;
class WidgetZoom;

// The zoom of the questionnaire's pages. Two fingers or the mouse wheel over the page scroll
// view lay the page shown out larger (up to ten times), the point under the fingers or the
// mouse staying where it is. Zoomed, the page is as many times wider than the view as it is
// zoomed, and the view's scroll bars and two fingers moving together pan it; one finger still
// turns pages. Every page starts at its design size: a page switch, a new form and the form's
// teardown go back to zoom 1.
//
// The wheel over the pages zooms them and reaches nothing below: it scrolls no page and turns
// no dropdown's value.
class FormZoom : public QObject {
    Q_OBJECT
public:
    FormZoom(FrameLoop& loop, QScrollArea* pages, QObject* parent = nullptr);
    ~FormZoom() override;

    // Back to the design size at once.
    void Reset();

    PinchZoom& Zoom() const { return *zoom; }
    // The page the zoom works on: the scroll view's content.
    QWidget* Page() const { return page; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    void Release();
    void Place(qreal scale, QPointF topLeft);
    void LayOut(qreal scale, QPointF topLeft);
    void CancelPress();
    bool InsideViewport(QObject* receiver) const;

    QPointer<QScrollArea> pages;
    std::unique_ptr<TouchState> touch;
    std::unique_ptr<WidgetZoom> widgetZoom;
    std::unique_ptr<PinchZoom> zoom;
    QPointer<QWidget> page;
    int designMinWidth = 0;
    Qt::ScrollBarPolicy designHorizontal = Qt::ScrollBarAlwaysOff;
    bool placing = false;
    bool placeAgain = false;
};
