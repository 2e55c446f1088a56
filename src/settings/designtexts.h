#pragma once

#include "settings/lang.h"

#include <QString>

#include <functional>

class QWidget;

// The screen design writes its captions, placeholders, names and hints in German. When the
// screens are built, each such text that the German main table holds is replaced by its key's
// text in the active table, so that a screen speaks the device's language throughout. Texts
// the table does not hold, and keys the active table lacks, stay as designed.
namespace DesignTexts {

using Lookup = std::function<QString(const QString& key)>;
using KeyOf = std::function<QString(const QString& germanText)>;  // empty: not the table's

void Translate(QWidget* root, const KeyOf& keyOf, const Lookup& lookup);
void Translate(QWidget* root, const TextTable& german, const Lookup& lookup);
// With the app's German main table, into the active language (AppText): a template copy, made
// before any text of the practice is put into it.
void Translate(QWidget* root);

}  // namespace DesignTexts
