/*
 * Replaces typed escape sequences in a label's text when the watched element is shown or becomes
 * enabled. Each run reads the label afresh, so a text set in between is handled at the next such
 * event.
 */
#include "platform/ui/text/parseescape.h"

#include "platform/ui/text/richtextmarkup.h"

#include <QEvent>
#include <QLabel>
#include <QTextDocument>

ParseEscape::ParseEscape(QWidget* element_, QLabel* text_, QObject* parent)
    : QObject(parent), element(element_), text(text_ ? text_ : qobject_cast<QLabel*>(element_)) {
    if (element) {
        element->installEventFilter(this);
        // An element already on screen may get no further Show event, so its text is converted at
        // once.
        if (element->isVisible() && element->isEnabled()) {
            Apply();
        }
    }
}

bool ParseEscape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == element && (event->type() == QEvent::Show ||
                               (event->type() == QEvent::EnabledChange && element->isEnabled()))) {
        Apply();
    }
    // The event is only observed; the element still receives it.
    return false;
}

void ParseEscape::Apply() {
    if (!text) {
        return;
    }
    const QString current = text->text();
    const bool rich = text->textFormat() == Qt::RichText ||
                      (text->textFormat() == Qt::AutoText && Qt::mightBeRichText(current));
    const QString interpreted = RichTextMarkup::interpretEscapes(current, rich);
    if (interpreted != current) {
        text->setText(interpreted);
    }
}
