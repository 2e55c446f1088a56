/*
 * Checks how a questionnaire document is made ready for use. ClearAnswers empties the answers
 * outside a fixed range of entry numbers, IsKeptEntry decides whether a number text lies in that
 * range, and Prepare returns the document, cleared or not, with the introduction, hint and logo
 * that its two switches call for. The source document stays as it was, so results can be compared
 * with it.
 */
#include "link/questionnaireload.h"

#include <QFile>

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// EXPECT instead of ASSERT, as gtest allows fatal checks only in functions returning void. If the
// file does not open, parse throws on the empty text and ends the test.
json fixture(const char* name) {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return json::parse(file.readAll().toStdString());
}

}  // namespace

TEST(QuestionnaireLoad, ClearingKeepsOnlyTheMasterDataAnswers) {
    // The numbers sit on both sides of the edges: 935 and 950 are emptied, 936 and 949 keep their
    // answers. The text " 936" is not trimmed and loses its answer, while 940 as a JSON number
    // keeps it.
    const json document = json::parse(R"({"error": 0, "result": [
        {"lfdfragebogenentry": "b", "control": "g", "fragetext": "Versicherung"},
        {"lfdfragebogenentry": "999", "control": "a", "antwort": "j"},
        {"lfdfragebogenentry": "935", "control": "e", "antwort": "vorher"},
        {"lfdfragebogenentry": "936", "control": "e", "antwort": "0170 1"},
        {"lfdfragebogenentry": "941", "control": "e", "antwort": "Müller"},
        {"lfdfragebogenentry": "949", "control": "e", "antwort": "Herr"},
        {"lfdfragebogenentry": "950", "control": "e", "antwort": "danach"},
        {"lfdfragebogenentry": " 936", "control": "e", "antwort": "mit Leerzeichen"},
        {"lfdfragebogenentry": 940, "control": "e", "antwort": "als Zahl"},
        {"control": "e", "antwort": "ohne Nummer"},
        {"lfdfragebogenentry": " 19", "control": "e", "antwort": "Penicillin"}
    ]})");
    const json cleared = QuestionnaireLoad::ClearAnswers(document);
    // Begins with the second entry, hence i - 1 below; the first has no answer and must not be
    // given one.
    const std::vector<std::string> expected = {"", "", "0170 1",   "Müller", "Herr",
                                               "", "", "als Zahl", "",       ""};
    const json& entries = cleared["result"];
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_FALSE(entries[0].contains("antwort"));
    for (size_t i = 1; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["antwort"], expected[i - 1]) << entries[i].dump();
    }
    EXPECT_EQ(document["result"][1]["antwort"], "j");
    EXPECT_EQ(cleared["error"], 0);
}

TEST(QuestionnaireLoad, ClearingTheAnsweredFixtureLeavesOnlyEntries936To949Answered) {
    const json answered = fixture("full-answered.json");
    const json cleared = QuestionnaireLoad::ClearAnswers(answered);
    ASSERT_EQ(cleared["result"].size(), answered["result"].size());
    // Counts the non-empty answers that were kept, so the test cannot pass on a result where
    // everything was emptied.
    int kept = 0;
    for (size_t i = 0; i < cleared["result"].size(); ++i) {
        const json& entry = cleared["result"][i];
        if (!entry.contains("antwort")) {
            EXPECT_FALSE(answered["result"][i].contains("antwort"));
            continue;
        }
        const QString number =
            QString::fromStdString(entry["lfdfragebogenentry"].get<std::string>());
        if (QuestionnaireLoad::IsKeptEntry(number)) {
            EXPECT_EQ(entry["antwort"], answered["result"][i]["antwort"]);
            kept += entry["antwort"] != "" ? 1 : 0;
        } else {
            EXPECT_EQ(entry["antwort"], "") << entry.dump();
        }
    }
    EXPECT_GT(kept, 0);
}

TEST(QuestionnaireLoad, DocumentWithoutEntriesIsCopiedUnchanged) {
    for (const char* text : {R"({"error": 0})", R"({"result": "x"})", "[]", "null"}) {
        const json document = json::parse(text);
        EXPECT_EQ(QuestionnaireLoad::ClearAnswers(document), document) << text;
    }
}

TEST(QuestionnaireLoad, KeptEntriesAreTheExactNumbers936To949) {
    for (int n = 930; n < 955; ++n) {
        EXPECT_EQ(QuestionnaireLoad::IsKeptEntry(QString::number(n)), n >= 936 && n <= 949) << n;
    }
    // The text has to match exactly: a blank, a leading zero or a sign is refused, even where a
    // conversion would give 940.
    for (const char* text : {" 940", "940 ", "0940", "94a", "", "+94"}) {
        EXPECT_FALSE(QuestionnaireLoad::IsKeptEntry(QString::fromUtf8(text))) << text;
    }
}

TEST(QuestionnaireLoad, ClassicLayoutGetsCleanedTextsAndTheLogo) {
    // A single line break becomes a blank, two or more in a row stay. In the raw string the
    // doubled backslash decodes to a backslash followed by n, not to a line break, and that pair
    // becomes a blank as well.
    const json answer = json::parse(R"({"error": 0,
        "einleitung": "Liebe Patientin,\nbitte\n\nDanke\n\n\nEnde",
        "hinweis": "eins\\nzwei",
        "logo": "iVBORw0KGgo=",
        "result": [{"lfdfragebogenentry": "999", "control": "a", "antwort": "j"}]})");
    const QuestionnaireLoad classic = QuestionnaireLoad::Prepare(answer, true, false);
    EXPECT_EQ(classic.einleitung, QStringLiteral("Liebe Patientin, bitte\n\nDanke\n\n\nEnde"));
    EXPECT_EQ(classic.hinweis, QStringLiteral("eins zwei"));
    EXPECT_EQ(classic.logo, QStringLiteral("iVBORw0KGgo="));
    EXPECT_EQ(classic.document, answer);

    const QuestionnaireLoad print = QuestionnaireLoad::Prepare(answer, false, true);
    // Texts that are not taken over are unset rather than empty; the same holds further down for
    // members the answer lacks.
    EXPECT_FALSE(print.einleitung.has_value());
    EXPECT_FALSE(print.hinweis.has_value());
    EXPECT_FALSE(print.logo.has_value());
    EXPECT_EQ(print.document["result"][0]["antwort"], "");

    const QuestionnaireLoad bare =
        QuestionnaireLoad::Prepare(json::parse(R"({"error": 0, "result": []})"), true, false);
    EXPECT_FALSE(bare.einleitung.has_value());
    EXPECT_FALSE(bare.logo.has_value());
}
