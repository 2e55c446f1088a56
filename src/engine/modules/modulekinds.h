#pragma once

#include <QString>

#include <memory>

class ModuleKind;

// The one table of module kinds: control code -> the kind's class and its templates in each
// layout. A new layout or kind is a column or a row here, not a flag check in the builder.
namespace modulekinds {

// The kind of a control code; nullptr for a code without a module.
std::unique_ptr<ModuleKind> Create(const QString& control);
// The template of an entry; empty when the layout has none for its code ("g" in the classic
// layout, unknown codes). Print-layout entries of 900 and up use the admission templates.
QString TemplateName(const QString& control, const QString& entry, bool threestate,
                     bool druckansicht);

}  // namespace modulekinds
