/*
 * Lays out rows of a name and a control in a scroll view and checks at which width the control
 * moves below its name. The stacking object gets the grid and the viewport, and is judged by where
 * the widgets end up after the event loop has run.
 */
#include "platform/ui/layout/stackinggrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// Rows "name | switches" in a scroll view, as the options have them; side by side they need
// 240 + 16 + 300 pixels.
struct Rows {
    QScrollArea view;
    QWidget* content = new QWidget;
    QGridLayout* grid = new QGridLayout(content);
    QList<QLabel*> names;
    QList<QPushButton*> switches;

    Rows() {
        view.setWidgetResizable(true);
        // Without scroll bars and frame the viewport is as wide as the view, so the widths in the
        // test hold to the pixel.
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.setWidget(content);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(16);
        // The widest name (240) and the widest control (300) are in different rows. A grid column
        // is as wide as its widest cell, so 556 pixels are needed although no single row takes
        // more than 160 + 16 + 300 = 476.
        const int widths[][2] = {{240, 200}, {160, 300}, {200, 120}};
        for (int r = 0; r < 3; ++r) {
            auto* name = new QLabel(QStringLiteral("Name"), content);
            name->setFixedWidth(widths[r][0]);
            auto* control = new QPushButton(QStringLiteral("Ein"), content);
            control->setFixedWidth(widths[r][1]);
            grid->addWidget(name, r, 0);
            grid->addWidget(control, r, 1);
            names << name;
            switches << control;
        }
    }
};

}  // namespace

TEST(StackingGrid, PutsEachNameAboveItsSwitchesOnlyWhereTheRowsDoNotFit) {
    // 556 is the exact fit and 555 is one pixel too few.
    const struct {
        int width;
        bool stacked;
    } cases[] = {{800, false}, {556, false}, {555, true}, {320, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Rows rows;
        StackingGrid stacking(rows.grid, rows.view.viewport());
        rows.view.resize(c.width, 600);
        rows.view.show();
        QApplication::processEvents();
        EXPECT_EQ(stacking.stacked(), c.stacked);
        for (int r = 0; r < 3; ++r) {
            const QLabel* name = rows.names[r];
            const QPushButton* control = rows.switches[r];
            if (c.stacked) {
                EXPECT_GE(control->y(), name->y() + name->height());
                EXPECT_EQ(control->x(), name->x());
                EXPECT_LE(control->x() + control->width(), c.width);
            } else {
                // Side by side, both are centred vertically in their row.
                EXPECT_EQ(control->y() + control->height() / 2, name->y() + name->height() / 2);
                EXPECT_GT(control->x(), name->x() + name->width());
            }
            // Rows keep their order either way.
            if (r > 0)
                EXPECT_GT(name->y(), rows.names[r - 1]->y());
        }
    }
}
