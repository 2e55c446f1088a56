#include "platform/ui/layout/stackingbar.h"

#include <QEvent>
#include <QGridLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

StackingBar::StackingBar(QWidget* bar, QWidget* left, QWidget* middle, QWidget* right)
    : QObject(bar), bar(bar), left(left), middle(middle), right(right) {
    QMargins margins(24, 8, 24, 8);
    int spacing = 24;
    if (QLayout* old = bar->layout()) {
        margins = old->contentsMargins();
        spacing = old->spacing();
        delete old;  // the widgets stay children of the bar; its spacers go
    }
    if (QLayout* middleLayout = middle->layout())
        middleLayout->removeWidget(right);
    right->setParent(bar);
    grid = new QGridLayout(bar);
    grid->setContentsMargins(margins);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(8);
    place(false);
    bar->installEventFilter(this);
    middle->installEventFilter(this);
    Arrange();
}

int StackingBar::availableWidth() const {
    const QWidget* window = bar->window();
    int width = window->width();
    if (window->isFullScreen())
        if (const QScreen* screen = window->screen())
            width = std::min(width, screen->geometry().width());
    return width;
}

namespace {

// The narrowest a part gets side by side: a button keeps its caption, a wrapping label its
// longest word.
int narrowest(const QWidget* part) {
    const bool shrinks = part->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag;
    const int hint = shrinks ? part->minimumSizeHint().width() : part->sizeHint().width();
    return std::max(hint, part->minimumWidth());
}

}  // namespace

int StackingBar::sideBySideWidth() const {
    const QMargins m = grid->contentsMargins();
    return m.left() + m.right() + 2 * grid->horizontalSpacing() + narrowest(left) +
           narrowest(middle) + narrowest(right);
}

void StackingBar::place(bool stack) {
    grid->removeWidget(left);
    grid->removeWidget(middle);
    grid->removeWidget(right);
    grid->addWidget(left, 0, 0, stack ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
    if (stack) {
        grid->addWidget(right, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(middle, 1, 0, 1, 3);
    } else {
        grid->addWidget(middle, 0, 1);
        grid->addWidget(right, 0, 2);
    }
    grid->setColumnStretch(1, 1);
    isStacked = stack;
    placed = true;
}

void StackingBar::Arrange() {
    if (arranging)
        return;
    arranging = true;
    const bool stack = sideBySideWidth() > availableWidth();
    if (!placed || stack != isStacked)
        place(stack);
    arranging = false;
}

bool StackingBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A part's new text or a new page dot asks its parent (or its own layout) for a new
    // layout: the arrangement may have to change with it.
    if ((watched == middle && type == QEvent::LayoutRequest) ||
        (watched == bar &&
         (type == QEvent::Show || type == QEvent::Resize || type == QEvent::LayoutRequest)))
        Arrange();
    return QObject::eventFilter(watched, event);
}
