#pragma once

// Finds the app's own texts of the other language on screen: what widgets show and say
// (captions, placeholders, choices, accessible names and hints) is looked up in the app's
// text tables; the practice's texts (its questionnaire, the patient's name) stand aside, also
// where the app words them into a name ("Ja: Rauchen Sie?").
//
//   LanguageCheck check(german, practiceTexts);
//   EXPECT_TRUE(check.Strays(LanguageCheck::ShownTexts()).isEmpty());

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

class QWidget;

class LanguageCheck {
public:
    LanguageCheck(bool german, const QSet<QString>& practiceTexts);

    // The other language's texts among `texts`; `ownCount` counts those of the active one.
    QStringList Strays(const QStringList& texts, int* ownCount = nullptr) const;

    // What the shown widgets of `root` (of every shown window when null) say.
    static QStringList ShownTexts(QWidget* root = nullptr);
    // Every string of a JSON document (a questionnaire as the practice sends it).
    static void CollectStrings(const nlohmann::ordered_json& value, QSet<QString>& into);

private:
    // One language's two tables; a text with placeholders ("Seite %1 von %2") stands for
    // every text it can become.
    class Vocabulary {
    public:
        explicit Vocabulary(bool german);
        bool holds(const QString& text) const;

    private:
        void add(const QString& text);
        QSet<QString> exact;
        QList<QRegularExpression> patterns;
    };

    Vocabulary own;
    Vocabulary other;
    QSet<QString> practice;
    QStringList practiceByLength;  // longest first, so a longer text is set aside whole
};
