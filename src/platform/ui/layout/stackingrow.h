#pragma once

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// A question's row: its text, then its answer controls on the right. While the text's longest
// word fits beside the controls the row is laid out exactly as its template says; on a narrow
// row (a tablet in portrait at a large reading size) the controls move under the text, at the
// right, so the text gets the whole width instead of being broken inside its words.
class StackingRow : public QObject {
    Q_OBJECT
public:
    // `row`'s box layout holds the text (a word-wrapping label) first and the controls (and
    // any spacer) after it. Its items move into a line inside a column that can also hold the
    // text above the line.
    explicit StackingRow(QWidget* row);

    bool stacked() const { return isStacked; }
    // Chooses the arrangement for the row's current width and the text's font.
    void Arrange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeItemsFrom(QBoxLayout& old);
    bool wordsFitBesideControls() const;
    void place(bool stack);

    QWidget* row;
    QPointer<QLabel> text;
    int textStretch = 0;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* line = nullptr;
    bool isStacked = false;
    bool arranging = false;
};
