#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class InputPanel;
class QAbstractScrollArea;
class QWidget;

// Keeps the field being typed in above the on-screen keyboard. While the keyboard covers the
// bottom of a registered container, the container gives that strip up: a scroll view shrinks
// its viewport (so its content can scroll the last field above the keyboard), an overlay
// lays its content out in the space left (a centred card moves up); where its content needs
// more than that space, the overlay keeps it whole and slides up until the focused field
// clears the keyboard, its top leaving the screen. Then the scroll views around the focused
// field bring it into view. When the keyboard goes, every container gets its own margins and
// place back, and each scroll view the position it had before.
class KeyboardAvoidance : public QObject {
    Q_OBJECT
public:
    explicit KeyboardAvoidance(InputPanel* panel, QObject* parent = nullptr);
    ~KeyboardAvoidance() override;

    void addScrollArea(QAbstractScrollArea* area);
    // An overlay with a layout of its own, lying over the screen.
    void addOverlay(QWidget* overlay);

    // How much of the bottom of `container` the keyboard covers, both in screen coordinates.
    static int coveredHeight(const QRect& container, const QRect& keyboard);

    // Follows the keyboard, the focus and the containers by itself; public for the screens
    // that change what is shown without either.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Container {
        QPointer<QWidget> widget;
        bool scrollArea = false;
        int applied = 0;       // what this class added to the bottom margin
        int shift = 0;         // how far this class moved an overlay up
        QPoint placedAt;       // where it put the overlay then
        int scrolledFrom = 0;  // a scroll view's position before the keyboard came
    };

    void add(QWidget* widget, bool scrollArea);
    void scheduleUpdate();
    void makeRoom(Container& container, const QRect& keyboard);
    void makeRoomInOverlay(Container& container, const QRect& keyboard);
    static void addBottomMargin(Container& container, int wanted);
    void bringFocusIntoView();

    QPointer<InputPanel> panel;
    QList<Container> containers;
    QRect lastKeyboard;
    bool updateScheduled = false;
};
