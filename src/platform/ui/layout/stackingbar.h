#pragma once

#include <QObject>

class QGridLayout;
class QWidget;

// A bar of three parts (a button on the left, a wide middle, a part on the right) side by
// side while they fit the window's width; on a narrow window (a tablet in portrait) the left
// and right parts share the top row and the middle lies below, so nothing runs off the screen.
// The form's bottom bar (way back, page row, "Senden") and the staff screens' header (way
// back, title, login line) are such bars. For a full-screen window the screen's width counts:
// a bar that is too wide would widen that window with it.
class StackingBar : public QObject {
    Q_OBJECT
public:
    // The bar's current layout is replaced; `right` may come from inside `middle` (it is
    // taken out of it). `middle` is watched: its width may grow (a page dot per page).
    StackingBar(QWidget* bar, QWidget* left, QWidget* middle, QWidget* right);

    bool stacked() const { return isStacked; }
    // Chooses the arrangement for the width the bar gets.
    void Arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int availableWidth() const;
    int sideBySideWidth() const;
    void place(bool stack);

    QWidget* bar;
    QWidget* left;
    QWidget* middle;
    QWidget* right;
    QGridLayout* grid = nullptr;
    bool isStacked = false;
    bool placed = false;
    bool arranging = false;
};
