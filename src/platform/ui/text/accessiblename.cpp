/*
 * Builds the texts a screen reader speaks and writes them to widgets. Plain() reduces marked-up
 * text to what can be spoken, ForAnswer() joins a caption with its question, and Set(),
 * SetChoice() and Rename() store the results on a widget. TellApart() works on names already set:
 * it groups a page's controls by their current name and renames those that share one.
 */
#include "platform/ui/text/accessiblename.h"

#include <QComboBox>
#include <QHash>
#include <QWidget>

#include "platform/ui/text/richtextmarkup.h"

namespace accessiblename {

QString Plain(const QString& markup) {
    // White space is collapsed before the colon test, or a trailing blank would hide the colon.
    // The last trim takes a blank that stood before the colon: "Name : " gives "Name".
    QString text = RichTextMarkup::stripped(markup).simplified();
    if (text.endsWith(u':')) {
        text.chop(1);
    }
    return text.trimmed();
}

QString ForAnswer(const QString& caption, const QString& question) {
    const QString plainCaption = Plain(caption);
    const QString plainQuestion = Plain(question);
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
    dropdown->setAccessibleDescription(
        description.isEmpty() ? name : name + QStringLiteral(", ") + description);
}

void Rename(QWidget* widget, const QString& name) {
    if (widget == nullptr) {
        return;
    }
    // Both are read before anything is set, as the old name is the prefix to cut: "Tag, Pflicht"
    // under the name "Tag" becomes "Tag 1 von 2, Pflicht".
    const QString old = widget->accessibleName();
    const QString description = widget->accessibleDescription();
    if (!old.isEmpty() && description.startsWith(old)) {
        widget->setAccessibleDescription(name + description.mid(old.size()));
    }
    widget->setAccessibleName(name);
}

namespace {

QString Placed(const PageControl& control, qsizetype place, qsizetype count,
               const QString& placeOf) {
    const QString name = control.widget->accessibleName();
    const QString position = placeOf.arg(place).arg(count);
    // Compared in plain form, because names built with ForAnswer() hold the question without
    // markup or closing colon.
    const QString question = Plain(control.question);
    if (question.isEmpty() || name == question) {
        return name + u' ' + position;
    }
    // A Ja or Nein names its question after the caption (ForAnswer).
    if (name.endsWith(QStringLiteral(": ") + question)) {
        return name + QStringLiteral(", ") + position;
    }
    return question + u' ' + position + QStringLiteral(": ") + name;
}

}  // namespace

void TellApart(const QList<PageControl>& controls, const QString& placeOf) {
    QHash<QString, QList<PageControl>> byName;
    QStringList order;
    for (const PageControl& control : controls) {
        if (control.widget == nullptr || control.widget->accessibleName().isEmpty()) {
            continue;
        }
        const QString name = control.widget->accessibleName();
        if (!byName.contains(name)) {
            order.append(name);
        }
        byName[name].append(control);
    }
    // Renaming waits until the groups are complete, so a new name cannot change which controls
    // count as alike.
    for (const QString& name : order) {
        const QList<PageControl>& same = byName[name];
        if (same.size() < 2) {
            continue;
        }
        for (qsizetype i = 0; i < same.size(); ++i) {
            Rename(same[i].widget, Placed(same[i], i + 1, same.size(), placeOf));
        }
    }
}

}  // namespace accessiblename
