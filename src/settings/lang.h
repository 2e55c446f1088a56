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

    const TextTable languageMainDE;
    const TextTable languageMessageDE;
    const TextTable languageMainEN;
    const TextTable languageMessageEN;
};
