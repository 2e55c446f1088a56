#pragma once

#include <QString>

struct FormInput;

namespace patientline {

// The print layout's patient line after "Patient: ": names, birth date (in `bornPattern`,
// "geb. am: %1") and number, as in "Erika Muster, geb. am: 15.03.1980 / 4711". What the
// server left empty leaves no separator.
QString Text(const FormInput& patient, const QString& bornPattern);

}  // namespace patientline
