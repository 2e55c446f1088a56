#pragma once

class QComboBox;
class QWidget;
class TemplateRegistry;

// Dropdowns a finger can use: the style sheets give their rows 48 px and a readable highlight,
// which Qt applies to a dropdown's list only with a styled delegate. Prepared dropdowns also
// leave no memory behind when their pages turn.
namespace TouchDropdown {

void Prepare(QComboBox* dropdown);
// Every dropdown below `root`.
void PrepareAll(QWidget* root);
// Every dropdown below `root` (and `root` itself), once the event loop has run, or each when
// it is touched or keyed before: a frame that shows no list makes none.
void PrepareAllLater(QWidget* root);
// Adds every template of `source` to `target`, each copy with its dropdowns prepared later
// (PrepareAllLater). `source` must outlive `target`'s use.
void AddPrepared(const TemplateRegistry& source, TemplateRegistry& target);

}  // namespace TouchDropdown
