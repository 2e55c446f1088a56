#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The packaged templates of the classic layout, found by name ("ToggleGroup_jn",
// "Toggle Custom_2", "Input_Field Custom", "Empfehler", "Zeit Auswahl Drop Down",
// "Pflegegrad", "Classic Page"). Each copy comes with the companions its template carries
// (ToggleControl, EmpfehlerControl).
namespace moduletemplates {

inline const QString kClassicPage = QStringLiteral("Classic Page");

// A new copy of the named template under `parent`, or nullptr for a name without one.
QWidget* Create(const QString& name, QWidget* parent);
QStringList Names();

}  // namespace moduletemplates
