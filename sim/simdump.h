#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

class SimDatabase;

// What practice-sim has received, as JSON lines a person can read: one line per stored set
// of answers (patient, tenant, questionnaire, time, payload, whether the signature is a PNG
// and its size), then one line per send attempt (its fault, the code answered, the stored
// answers it led to).
namespace SimDump {

QStringList Lines(SimDatabase& database);
// The lines of the database at `path`; fails when there is none.
Result<QStringList> LinesOf(const QString& path);

}  // namespace SimDump
