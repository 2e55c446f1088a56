#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TemplateRegistry;

// The packaged templates of the classic layout, found by name ("ToggleGroup_jn",
// "Toggle Custom_2", "Input_Field Custom", "Empfehler", "Zeit Auswahl Drop Down",
// "Pflegegrad", "Classic Page"). Each copy comes with the companions its template carries
// (ToggleControl, EmpfehlerControl).
namespace moduletemplates {

inline const QString kClassicPage = QStringLiteral("Classic Page");

// Adds the classic templates to a registry.
void Register(TemplateRegistry& registry);
QStringList Names();

}  // namespace moduletemplates
