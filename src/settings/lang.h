#pragma once

#include <QHash>
#include <QString>

// Text key -> text. Keys are compared exactly.
using TextTable = QHash<QString, QString>;

// The app's text table in German and English, built in full on construction and never
// changed afterwards. Global::setLang chooses the active pair.
class Lang {
public:
    Lang();

    // The German main text of `key`, for the places that show the app's own words without a
    // chosen language (the command-line tool's forms); empty for an unknown key.
    static QString GermanMain(const QString& key);
    // The key of a German main text; empty when the table has no such text. Where several
    // keys share a text, the first in the table.
    static QString KeyOfGermanMain(const QString& text);

    const TextTable languageMainDE;
    const TextTable languageMessageDE;
    const TextTable languageMainEN;
    const TextTable languageMessageEN;
};
