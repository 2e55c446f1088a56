/*
 * One table ties each control code to its behaviour and its template names, so Create and
 * TemplateName accept the same codes. For an unknown code the first returns null and the second an
 * empty string. IsKnownControl and ModuleFlags spell out the codes separately and have to be kept
 * in step with the table.
 */
#include "engine/modules/modulekinds.h"

#include <QLatin1String>

#include <iterator>

#include "engine/model/entrynumbers.h"
#include "engine/modules/empfehlermodule.h"
#include "engine/modules/headingmodule.h"
#include "engine/modules/pflegemodule.h"
#include "engine/modules/textfieldmodule.h"
#include "engine/modules/togglemodule.h"
#include "engine/modules/wunschterminmodule.h"

namespace modulekinds {
namespace {

struct Kind {
    QLatin1String control;
    std::unique_ptr<ModuleKind> (*create)();
    // Templates: classic, classic three-state, print, print admission page.
    const char* classic;
    const char* classicThreestate;
    const char* print;
    const char* printAdmission;
};

// Returns the base pointer, so that the makers of all kinds share one signature and fit the
// table's function pointer.
template <typename T>
std::unique_ptr<ModuleKind> Make() {
    return std::make_unique<T>();
}

constexpr Kind kKinds[] = {
    {QLatin1String("a"), &Make<ToggleModule>, "Toggle Custom_2", "ToggleGroup_jn",
     "Druck_ToggleGroup_jn", "Druck_ToggleGroup_jn_C"},
    {QLatin1String("e"), &Make<TextFieldModule>, "Input_Field Custom", "Input_Field Custom",
     "Druck_Input_Field Custom", "Druck_Input_Field_Person Custom"},
    {QLatin1String("p"), &Make<EmpfehlerModule>, "Empfehler", "Empfehler", "Druck_Empfehler",
     "Druck_Empfehler"},
    {QLatin1String("t"), &Make<WunschTerminModule>, "Zeit Auswahl Drop Down",
     "Zeit Auswahl Drop Down", "Druck_Zeit Auswahl Drop Down", "Druck_Zeit Auswahl Drop Down"},
    {QLatin1String("c"), &Make<PflegeModule>, "Pflegegrad", "Pflegegrad", "Druck_Pflegegrad",
     "Druck_Pflegegrad"},
    // The classic layout has no heading module: the heading is the page.
    {QLatin1String("g"), &Make<HeadingModule>, nullptr, nullptr, "Druck_Heading", "Druck_Heading"},
};

// The match is exact and case-sensitive: "A" or "a " finds nothing. The result points into the
// static table and is not owned by the caller.
const Kind* Find(const QString& control) {
    for (const Kind& kind : kKinds) {
        if (control == kind.control) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ModuleKind> Create(const QString& control) {
    const Kind* kind = Find(control);
    return kind != nullptr ? kind->create() : nullptr;
}

QString TemplateName(const QString& control, const QString& entry, bool threestate,
                     bool druckansicht) {
    const Kind* kind = Find(control);
    if (kind == nullptr) {
        return QString();
    }
    const char* name = nullptr;
    // The print layout ignores `threestate`: code "a" without three-state gives "Toggle Custom_2"
    // in the classic layout, but "Druck_ToggleGroup_jn" in print.
    if (druckansicht) {
        name = entries::IsAdmissionEntry(entry) ? kind->printAdmission : kind->print;
    } else {
        name = threestate ? kind->classicThreestate : kind->classic;
    }
    // A classic "g" ends here with no name and gives an empty string, although Create still
    // returns a module for it.
    return name != nullptr ? QString::fromLatin1(name) : QString();
}

}  // namespace modulekinds
