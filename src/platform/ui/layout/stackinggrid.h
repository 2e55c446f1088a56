#pragma once

#include <QList>
#include <QObject>

class QGridLayout;
class QLayoutItem;
class QWidget;

// A grid of rows "label | control" that puts each label above its control when the rows do
// not fit the width they get (the options on a tablet in portrait), and beside it again when
// they do.
class StackingGrid : public QObject {
    Q_OBJECT
public:
    // `grid` has two columns; `room` is the widget whose width the rows get (watched).
    StackingGrid(QGridLayout* grid, QWidget* room);

    bool stacked() const { return isStacked; }
    void Arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLayoutItem* label = nullptr;
        QLayoutItem* control = nullptr;
    };

    int sideBySideWidth() const;
    void place(bool stack);

    QGridLayout* grid;
    QWidget* room;
    QList<Row> rows;
    bool isStacked = false;
    bool arranging = false;
};
