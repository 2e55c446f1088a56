#pragma once

#include <QStringList>
#include <QTextStream>

#include <nlohmann/json.hpp>

// anamnese-tool fill DOC.json --actions ACTIONS.json: fills the form as a patient would and
// prints the mandatory check and the payload that sending hands over.
int RunFillCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// {"complete", "firstMissingPage" (null when complete or unknown), "payload"}.
nlohmann::ordered_json FillReport(bool complete, int firstMissingPage,
                                  const nlohmann::ordered_json& payload);
