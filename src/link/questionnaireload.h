#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// The answer of the questionnaire load, prepared for the form without widgets: the practice
// texts cleaned for display, the logo's Base64 text, the document with earlier answers
// cleared when asked.
struct QuestionnaireLoad {
    std::optional<QString> einleitung;  // present when the answer brought one
    std::optional<QString> hinweis;
    std::optional<QString> logo;  // Base64 of a PNG or JPEG file, undecoded
    nlohmann::ordered_json document;

    // The entries whose answers survive the clearing: the patient's master data.
    static bool IsKeptEntry(const QString& lfdfragebogenentry);

    // A copy of the document with every "antwort" emptied except those of the kept entries
    // "936" to "949", compared as exact strings (" 936" is not kept). Entries without "antwort"
    // stay without it; the document itself is left as it is.
    static nlohmann::ordered_json ClearAnswers(const nlohmann::ordered_json& obj);

    // `classicLayout`: only the paged form shows the introduction, closing text and logo.
    // `leeren`: the patient chose not to take the earlier answers over.
    static QuestionnaireLoad Prepare(const nlohmann::ordered_json& answer, bool classicLayout,
                                     bool leeren);
};
