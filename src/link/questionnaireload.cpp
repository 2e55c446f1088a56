/*
 * Prepares a loaded questionnaire for the form. Prepare takes out introduction, closing text and
 * logo for the paged layout only, then stores the document, first passing it through ClearAnswers
 * when the earlier answers are not wanted. ClearAnswers works on its own copy and asks IsKeptEntry
 * about each entry that has an answer.
 */
#include "link/questionnaireload.h"

#include "engine/model/textcleanup.h"

#include <algorithm>

namespace {

std::optional<QString> stringMember(const nlohmann::ordered_json& answer, const char* key) {
    const auto found = answer.find(key);
    if (found == answer.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

}  // namespace

bool QuestionnaireLoad::IsKeptEntry(const QString& lfdfragebogenentry) {
    // With three plain ASCII digits ensured here, toInt cannot fail or overflow. "936" and "949"
    // are kept, "950" and "0936" are not.
    if (lfdfragebogenentry.size() != 3 ||
        !std::all_of(lfdfragebogenentry.begin(), lfdfragebogenentry.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    const int number = lfdfragebogenentry.toInt();
    return number >= 936 && number <= 949;
}

nlohmann::ordered_json QuestionnaireLoad::ClearAnswers(const nlohmann::ordered_json& obj) {
    nlohmann::ordered_json copy = obj;
    // On a changeable object, [] would insert a missing "result" as null, so contains is asked
    // first.
    if (!copy.is_object() || !copy.contains("result") || !copy["result"].is_array()) {
        return copy;
    }
    for (nlohmann::ordered_json& entry : copy["result"]) {
        if (!entry.is_object() || !entry.contains("antwort")) {
            continue;
        }
        // Dumping and removing the quotes makes the number 936 and the string "936" equal. An
        // entry without a number yields an empty text, is not kept and so loses its answer.
        const QString number =
            entry.contains("lfdfragebogenentry")
                ? QString::fromStdString(entry["lfdfragebogenentry"].dump()).remove(u'"')
                : QString();
        if (!IsKeptEntry(number)) {
            entry["antwort"] = "";
        }
    }
    return copy;
}

QuestionnaireLoad QuestionnaireLoad::Prepare(const nlohmann::ordered_json& answer,
                                             bool classicLayout, bool leeren) {
    QuestionnaireLoad load;
    // In the other layout the three values stay unset, and the reader of the answer then keeps the
    // texts it already has.
    if (classicLayout && answer.is_object()) {
        if (const std::optional<QString> text = stringMember(answer, "einleitung")) {
            load.einleitung = CleanPracticeText(*text, CleanupForm::Classic);
        }
        if (const std::optional<QString> text = stringMember(answer, "hinweis")) {
            load.hinweis = CleanPracticeText(*text, CleanupForm::Classic);
        }
        load.logo = stringMember(answer, "logo");
    }
    load.document = leeren ? ClearAnswers(answer) : answer;
    return load;
}
