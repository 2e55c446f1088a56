/*
 * Keeps what is handed over for one entry and builds its answer object, with the entry number
 * placed before the answer.
 */
#include "engine/modules/moduleanswer.h"

using nlohmann::ordered_json;

ModuleAnswer::ModuleAnswer(const QString& entry) : entry_(entry) {}

// Keeps only the pointer, so the set must outlive this object and later changes to it count. Null
// means the entry is not listed.
void ModuleAnswer::SetMandatoryList(const QSet<QString>* pflichtCheck) {
    pflichtCheck_ = pflichtCheck;
}

void ModuleAnswer::SetEmpfart(const QStringList& sources) {
    empfart_ = sources;
}

void ModuleAnswer::SetGeladeneAntwort(const QString& antwort) {
    geladeneAntwort_ = antwort;
}

bool ModuleAnswer::InMandatoryList() const {
    return pflichtCheck_ != nullptr && pflichtCheck_->contains(entry_);
}

ordered_json ModuleAnswer::Object() const {
    ordered_json answer = ordered_json::object();
    answer["lfdfragebogenentry"] = entry_.toStdString();
    return answer;
}

ordered_json ModuleAnswer::Object(const QString& value) const {
    ordered_json answer = Object();
    answer["antwort"] = value.toStdString();
    return answer;
}
