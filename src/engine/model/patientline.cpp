/*
 * Joins the trimmed names, birth date and number into one line, adding a separator only when
 * something already stands before it.
 */
#include "engine/model/patientline.h"

#include <QStringList>

#include "engine/model/forminput.h"

namespace patientline {

QString Text(const FormInput& patient, const QString& bornPattern) {
    QStringList names;
    for (const QString& name : {patient.patientVName.trimmed(), patient.patientNName.trimmed()}) {
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    QString line = names.join(u' ');
    const QString born = patient.patientenGebDatum.trimmed();
    if (!born.isEmpty()) {
        // Without names the line starts with the birth date, and with neither the number stands
        // alone, without a slash.
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + bornPattern.arg(born);
    }
    const QString number = patient.patID.trimmed();
    if (!number.isEmpty()) {
        line += (line.isEmpty() ? QString() : QStringLiteral(" / ")) + number;
    }
    return line;
}

}  // namespace patientline
