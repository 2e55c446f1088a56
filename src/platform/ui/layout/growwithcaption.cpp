/*
 * Fit computes the height the caption needs at its present width and sets it as the button's
 * minimum height; the event filter calls it when the caption is resized.
 */
#include "platform/ui/layout/growwithcaption.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>

// The button's minimum height at this moment becomes the lower bound, so set it before. The button
// owns this object.
GrowWithCaption::GrowWithCaption(QWidget* button, QLabel* caption)
    : QObject(button),
      button(button),
      caption(caption),
      captionObject(caption),
      designHeight(button->minimumHeight()) {
    caption->installEventFilter(this);
    Fit();
}

void GrowWithCaption::Fit() {
    if (!button || !caption || caption->width() <= 0)
        return;
    const QMargins margins = button->layout() ? button->layout()->contentsMargins() : QMargins();
    const int needed = caption->heightForWidth(caption->width()) + margins.top() + margins.bottom();
    // With a design height of 48 and margins of 8 and 8, a caption 20 high needs 36 and leaves 48;
    // one 60 high gives 76.
    const int height = std::max(designHeight, needed);
    if (button->minimumHeight() != height)
        button->setMinimumHeight(height);
}

bool GrowWithCaption::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the caption is being destroyed it is no label any more.
    if (event->type() == QEvent::Resize && watched == captionObject)
        Fit();
    return QObject::eventFilter(watched, event);
}
