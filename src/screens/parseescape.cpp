/*
 * Turns the written-out escapes \n, \t and \r in a label's text into real breaks and spaces. An
 * event filter runs Apply when the element is shown or becomes enabled, and Apply writes back what
 * Interpret returns.
 */
#include "screens/parseescape.h"

#include <QEvent>
#include <QLabel>
#include <QTextDocument>

ParseEscape::ParseEscape(QWidget* element_, QLabel* text_, QObject* parent)
    : QObject(parent), element(element_), text(text_ ? text_ : qobject_cast<QLabel*>(element_)) {
    if (element) {
        element->installEventFilter(this);
        // An element already on screen may get no further show event, so its text is converted
        // here.
        if (element->isVisible() && element->isEnabled()) {
            Apply();
        }
    }
}

QString ParseEscape::Interpret(const QString& text, bool richText) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // At the last character next is a null QChar, so a trailing backslash is kept as it
        // stands.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c != u'\\' || (next != u'n' && next != u't' && next != u'r')) {
            result += c;
            continue;
        }
        // Skips the letter after the backslash: the four characters a\nb become a<br>b in rich
        // text.
        ++i;
        if (next == u'n') {
            result += richText ? QStringLiteral("<br>") : QStringLiteral("\n");
        } else if (next == u't') {
            result += richText ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QStringLiteral("\t");
        }
        // A carriage return alone breaks nothing; it is dropped.
    }
    return result;
}

bool ParseEscape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == element && (event->type() == QEvent::Show ||
                               (event->type() == QEvent::EnabledChange && element->isEnabled()))) {
        Apply();
    }
    return false;
}

void ParseEscape::Apply() {
    if (!text) {
        return;
    }
    const QString current = text->text();
    // Plain line feeds and tabs collapse in rich text, so the replacement must match how the label
    // will render its text.
    const bool rich = text->textFormat() == Qt::RichText ||
                      (text->textFormat() == Qt::AutoText && Qt::mightBeRichText(current));
    const QString interpreted = Interpret(current, rich);
    if (interpreted != current) {
        text->setText(interpreted);
    }
}
