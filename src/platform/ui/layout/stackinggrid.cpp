/*
 * Moves the label and control items of a grid between one row per pair and two rows per pair. The
 * constructor collects the items once into a list, and place() lays out from that list. Resize and
 * Show events of the watched widget lead to Arrange(), which compares the width the pairs need
 * side by side with the width there is and calls place() only on a change.
 */
#include "platform/ui/layout/stackinggrid.h"

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>

StackingGrid::StackingGrid(QGridLayout* grid, QWidget* room)
    : QObject(room), grid(grid), room(room) {
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append(Row{grid->itemAtPosition(r, 0), grid->itemAtPosition(r, 1)});
    // Taken out once; place() puts them back where the width allows.
    for (const Row& row : rows)
        for (QLayoutItem* item : {row.label, row.control})
            if (item)
                grid->takeAt(grid->indexOf(item));
    place(false);
    room->installEventFilter(this);
}

// A column is as wide as its widest item, so the two maxima may come from different rows: labels
// of 120 and 200 with controls of 150 and 90 need 350 plus margins and spacing.
int StackingGrid::sideBySideWidth() const {
    int labels = 0;
    int controls = 0;
    for (const Row& row : rows) {
        if (row.label)
            labels = std::max(labels, row.label->minimumSize().width());
        if (row.control)
            controls = std::max(controls, row.control->minimumSize().width());
    }
    const QMargins m = grid->contentsMargins();
    return m.left() + m.right() + grid->horizontalSpacing() + labels + controls;
}

// The items come out before the first goes back, since the two arrangements number the grid rows
// differently: pair 2 is row 2 side by side, but rows 4 and 5 stacked.
void StackingGrid::place(bool stack) {
    for (const Row& row : rows)
        for (QLayoutItem* item : {row.label, row.control})
            if (item && grid->indexOf(item) >= 0)
                grid->takeAt(grid->indexOf(item));
    for (int r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (stack) {
            if (row.label)
                grid->addItem(row.label, 2 * r, 0, 1, 2);
            if (row.control)
                grid->addItem(row.control, 2 * r + 1, 0, 1, 2);
        } else {
            if (row.label)
                grid->addItem(row.label, r, 0);
            if (row.control)
                grid->addItem(row.control, r, 1);
        }
    }
    isStacked = stack;
}

void StackingGrid::Arrange() {
    // place() can resize the watched widget and so lead back here through the event filter.
    if (arranging)
        return;
    arranging = true;
    const bool stack = sideBySideWidth() > room->width();
    if (stack != isStacked)
        place(stack);
    arranging = false;
}

bool StackingGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == room && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Arrange();
    return QObject::eventFilter(watched, event);
}
