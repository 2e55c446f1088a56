/*
 * Checks how KorviAnswers builds a questionnaire document and formats dates and questionnaire
 * numbers. The document test feeds in a stored questionnaire, a tenant, a patient record and
 * earlier answers, then looks up single entries to see which source won.
 */
#include "sim/korvianswers.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Holds both " 19" and "19" so that a comparison which trims entry numbers would be caught. The
// entry "a" has no answer member, unlike those whose answer is empty.
Json storedDocument() {
    return Json::parse(R"({
      "threestate": "n",
      "empfart": ["Homepage"],
      "result": [
        {"lfdfragebogenentry": "a", "lfdgroup": "a", "control": "g", "fragetext": "Daten"},
        {"lfdfragebogenentry": "941", "lfdgroup": "a", "control": "e", "fragetext": "Name", "antwort": "Mustermann"},
        {"lfdfragebogenentry": "949", "lfdgroup": "a", "control": "e", "fragetext": "Anrede", "antwort": "Frau"},
        {"lfdfragebogenentry": "937", "lfdgroup": "a", "control": "e", "fragetext": "Mobil", "antwort": ""},
        {"lfdfragebogenentry": " 19", "lfdgroup": "  1", "control": "e", "fragetext": "Allergien", "antwort": ""},
        {"lfdfragebogenentry": "19", "lfdgroup": "  1", "control": "e", "fragetext": "Andere", "antwort": ""}
      ]
    })");
}

std::string answerOf(const Json& document, const char* number) {
    for (const Json& entry : document["result"]) {
        if (entry["lfdfragebogenentry"] == number) {
            return entry.value("antwort", std::string("<none>"));
        }
    }
    return "<missing>";
}

TEST(KorviAnswersDocument, RecordWinsForMasterDataEarlierAnswersForTheRest) {
    TenantRow tenant;
    tenant.einleitung = QStringLiteral("Willkommen");
    PatientRow patient;
    patient.patname = QStringLiteral("Bößmann");
    // Entry 941 also has a value in the patient record, so "Alt" must lose to "Bößmann". The
    // record supplies nothing for 937 and " 19", so these earlier answers are used.
    const QHash<QString, QString> earlier = {{QStringLiteral("941"), QStringLiteral("Alt")},
                                             {QStringLiteral("937"), QStringLiteral("0170 1")},
                                             {QStringLiteral(" 19"), QStringLiteral("Latex")}};
    const Json document =
        KorviAnswers::questionnaireDocument(storedDocument(), tenant, patient, earlier);

    // An ordered_json keeps the order of insertion, so this pins the error code as the first
    // member.
    EXPECT_EQ(document.begin().key(), "error");
    EXPECT_EQ(document["threestate"], "n");
    EXPECT_EQ(document["einleitung"], "Willkommen");
    EXPECT_FALSE(document.contains("logo")) << "empty tenant texts are left out";
    EXPECT_EQ(answerOf(document, "941"), "Bößmann");
    EXPECT_EQ(answerOf(document, "949"), "") << "an empty record field clears the stored one";
    EXPECT_EQ(answerOf(document, "937"), "0170 1");
    EXPECT_EQ(answerOf(document, " 19"), "Latex");
    EXPECT_EQ(answerOf(document, "19"), "") << "entry numbers match exactly";
    EXPECT_EQ(answerOf(document, "a"), "<none>");
}

TEST(KorviAnswersDates, KorviDatesBecomeDisplayDatesOthersStay) {
    // Only the eight-digit form is turned round: "19650412" becomes "12.04.1965". A text one digit
    // short or with dashes passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"19650412", "12.04.1965"}, {"1965041", "1965041"}, {"", ""}, {"1965-4-1", "1965-4-1"}};
    for (const auto& [korvi, display] : cases) {
        EXPECT_EQ(KorviAnswers::displayDate(QString::fromLatin1(korvi)),
                  QString::fromLatin1(display));
    }
}

TEST(KorviAnswersNumbers, QuestionnaireNumbersAreRightAlignedInTwo) {
    // Single digits are padded with a space, not a zero; the number must be asked for in this
    // form, since entry and questionnaire numbers are compared as text.
    EXPECT_EQ(KorviAnswers::questionnaireNumber(1), QStringLiteral(" 1"));
    EXPECT_EQ(KorviAnswers::questionnaireNumber(12), QStringLiteral("12"));
}

}  // namespace
