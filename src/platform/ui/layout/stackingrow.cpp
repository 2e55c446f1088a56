#include "platform/ui/layout/stackingrow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "platform/ui/text/breakinglabel.h"

namespace {

int widthOfLongestWord(const QLabel& label) {
    if (const auto* breaking = qobject_cast<const BreakingLabel*>(&label))
        return breaking->longestWordWidth();
    return label.minimumSizeHint().width();
}

}  // namespace

StackingRow::StackingRow(QWidget* row) : QObject(row), row(row) {
    auto* old = qobject_cast<QBoxLayout*>(row->layout());
    if (old == nullptr)
        return;
    const QMargins margins = old->contentsMargins();
    const int spacing = old->spacing();
    line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    takeItemsFrom(*old);
    delete old;
    column = new QVBoxLayout(row);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    column->addLayout(line);
    row->installEventFilter(this);
}

// The items keep their order and stretch; a plain copy of the template's line.
void StackingRow::takeItemsFrom(QBoxLayout& old) {
    while (old.count() > 0) {
        const int stretch = old.stretch(0);
        QLayoutItem* item = old.takeAt(0);
        auto* label = qobject_cast<QLabel*>(item->widget());
        if (text == nullptr && label != nullptr) {
            text = label;
            textStretch = stretch;
        }
        line->addItem(item);
        line->setStretch(line->count() - 1, stretch);
    }
}

bool StackingRow::wordsFitBesideControls() const {
    if (text == nullptr || !text->wordWrap())
        return true;
    // The line without the text: the controls, the spacing between them and any spacer.
    int besideText = column->contentsMargins().left() + column->contentsMargins().right();
    for (int i = 0; i < line->count(); ++i) {
        const QLayoutItem* item = line->itemAt(i);
        if (item->widget() == text)
            continue;
        besideText += line->spacing();
        if (item->widget() != nullptr)
            besideText += std::max(item->sizeHint().width(), item->widget()->minimumWidth());
    }
    return row->width() - besideText >= widthOfLongestWord(*text);
}

void StackingRow::place(bool stack) {
    if (stack) {
        // The stretch may have been set after the row was made (a print row's half width).
        textStretch = line->stretch(line->indexOf(text));
        line->removeWidget(text);
        column->insertWidget(0, text);
        column->setAlignment(line, Qt::AlignRight);
    } else {
        column->removeWidget(text);
        line->insertWidget(0, text, textStretch);
        column->setAlignment(line, Qt::Alignment());
    }
    isStacked = stack;
}

void StackingRow::Arrange() {
    if (arranging || text == nullptr)
        return;
    arranging = true;
    const bool stack = !wordsFitBesideControls();
    if (stack != isStacked)
        place(stack);
    arranging = false;
}

bool StackingRow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The row's width decides, and the text's longest word: a new reading size or text asks
    // the row for a new layout once the label knows its new size.
    if (watched == row &&
        (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest))
        Arrange();
    return QObject::eventFilter(watched, event);
}
