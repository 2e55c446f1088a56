/*
 * Turns marked-up captions and questions into plain text and sets names and descriptions on
 * widgets for assistive technology.
 */
#include "platform/ui/accessiblename.h"

#include <QComboBox>
#include <QWidget>

#include "platform/ui/richtextmarkup.h"

namespace accessiblename {

QString Plain(const QString& markup) {
    QString text = RichTextMarkup::stripped(markup).simplified();
    // One closing colon goes, and the last trim removes a space before it: "Name : " becomes "Name
    // :", then "Name ", then "Name".
    if (text.endsWith(u':')) {
        text.chop(1);
    }
    return text.trimmed();
}

QString ForAnswer(const QString& caption, const QString& question) {
    const QString plainCaption = Plain(caption);
    const QString plainQuestion = Plain(question);
    // When one part is empty the other stands alone, without the ": " separator.
    if (plainQuestion.isEmpty()) {
        return plainCaption;
    }
    if (plainCaption.isEmpty()) {
        return plainQuestion;
    }
    return plainCaption + QStringLiteral(": ") + plainQuestion;
}

void Set(QWidget* widget, const QString& name, const QString& description) {
    if (widget == nullptr) {
        return;
    }
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

void SetChoice(QComboBox* dropdown, const QString& name, const QString& description) {
    if (dropdown == nullptr) {
        return;
    }
    dropdown->setAccessibleName(name);
    // Name "Smoker" with description "choose one" gives "Smoker, choose one".
    dropdown->setAccessibleDescription(
        description.isEmpty() ? name : name + QStringLiteral(", ") + description);
}

}  // namespace accessiblename
