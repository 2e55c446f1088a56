#pragma once

#include <QString>

// The app's own words for places that must never show an empty text.
namespace AppText {

// The active main table's text of `key` once a language has been chosen; the German text
// before that, and in a process that never chooses one (the command-line tool's forms).
QString Main(const QString& key);
// Whether Main gives the German texts: no language chosen yet, or German chosen.
bool German();

}  // namespace AppText
