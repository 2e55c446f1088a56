/*
 * Gathers the texts that visible widgets show or announce and sorts them by the app's two
 * languages. The constructor builds one vocabulary per language from the text tables; Strays masks
 * the practice's texts, then looks up what is left, first in the active language and then in the
 * other. Words found in neither are passed over, so an unknown text is not reported.
 */
#include "support/languagecheck.h"

#include "settings/lang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>

namespace {

// Captions are compared as plain words, so markup is stripped where the label would render it; for
// AutoText, Qt's own guess decides.
QString plain(const QString& text, Qt::TextFormat format) {
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

void addShown(QWidget* widget, QStringList& texts) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << plain(label->text(), label->textFormat());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text().trimmed();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        texts << field->placeholderText().trimmed();
    if (auto* choice = qobject_cast<QComboBox*>(widget))
        texts << choice->currentText().trimmed();
    texts << widget->accessibleName().trimmed() << widget->accessibleDescription().trimmed()
          << widget->toolTip().trimmed() << widget->windowTitle().trimmed();
}

}  // namespace

LanguageCheck::Vocabulary::Vocabulary(bool german) {
    const Lang lang;
    for (const TextTable* table : {german ? &lang.languageMainDE : &lang.languageMainEN,
                                   german ? &lang.languageMessageDE : &lang.languageMessageEN})
        for (const QString& text : *table)
            add(text.trimmed());
}

bool LanguageCheck::Vocabulary::holds(const QString& text) const {
    if (exact.contains(text))
        return true;
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(text).hasMatch())
            return true;
    return false;
}

void LanguageCheck::Vocabulary::add(const QString& text) {
    if (text.isEmpty())
        return;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    if (!text.contains(placeholder)) {
        exact.insert(text);
        return;
    }
    // The fixed parts are escaped and joined by .+, so "Seite %1 von %2" matches "Seite 2 von 5".
    // Each placeholder needs at least one character, and the … that Strays puts in for a practice
    // text will do.
    QStringList parts;
    for (const QString& part : text.split(placeholder))
        parts << QRegularExpression::escape(part);
    patterns.append(QRegularExpression(u'^' + parts.join(QStringLiteral(".+")) + u'$'));
}

LanguageCheck::LanguageCheck(bool german, const QSet<QString>& practiceTexts)
    : own(german), other(!german), practice(practiceTexts) {
    // Shorter texts are not masked, since one such as "Ja" could cut into the app's own words;
    // Strays still skips them where they stand alone.
    for (const QString& text : practiceTexts)
        if (text.size() >= 4)
            practiceByLength << text;
    std::sort(practiceByLength.begin(), practiceByLength.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QStringList LanguageCheck::Strays(const QStringList& texts, int* ownCount) const {
    QStringList found;
    int count = 0;
    for (const QString& text : texts) {
        // The app's words around the practice's: the practice's part stands aside, the rest is
        // looked at whole and in its parts.
        QString appWords = text.trimmed();
        // With "Rauchen Sie?" from the practice, "Ja: Rauchen Sie?" becomes "Ja: …". The
        // candidates are then "Ja: …", "Ja" and "…", the last of which is skipped.
        for (const QString& words : practiceByLength)
            appWords.replace(words, QStringLiteral("\u2026"));
        QStringList candidates = appWords.split(QStringLiteral(": "));
        candidates.prepend(appWords);
        for (const QString& candidate : candidates) {
            const QString words = candidate.trimmed();
            if (words.isEmpty() || words == u"\u2026" || practice.contains(words))
                continue;
            // The active language goes first, so a word spelled alike in both is not a stray.
            if (own.holds(words))
                ++count;
            else if (other.holds(words))
                found << words;
        }
    }
    // A text without ": " is looked up whole and again as its single part, so one stray can be
    // found twice.
    found.removeDuplicates();
    if (ownCount)
        *ownCount = count;
    return found;
}

QStringList LanguageCheck::ShownTexts(QWidget* root) {
    QStringList texts;
    const QList<QWidget*> roots = root ? QList<QWidget*>{root} : QApplication::topLevelWidgets();
    for (QWidget* top : roots) {
        if (!top->isVisible())
            continue;
        addShown(top, texts);
        for (QWidget* widget : top->findChildren<QWidget*>())
            if (widget->isVisible())
                addShown(widget, texts);
    }
    texts.removeAll(QString());
    return texts;
}

// Takes values at any depth but not object keys; numbers, booleans and null add nothing. Trimming
// fits the trimmed words that Strays compares.
void LanguageCheck::CollectStrings(const nlohmann::ordered_json& value, QSet<QString>& into) {
    if (value.is_string()) {
        into.insert(QString::fromStdString(value.get<std::string>()).trimmed());
        return;
    }
    if (value.is_object() || value.is_array())
        for (const auto& member : value)
            CollectStrings(member, into);
}
