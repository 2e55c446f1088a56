/*
 * Runs the fill command in process: a questionnaire is loaded, a JSON list of actions is performed
 * on its form in order, and a report is printed. The report says whether the form is complete,
 * which page lacks an answer first, and which payload would be sent. A table of cases holds
 * documents, actions and the expected entries of the payload, and one test works through it. The
 * others check the payload's frame and the two kinds of failure: code 3 for an action the form
 * refuses, code 2 for input that cannot be used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/fillcommand.h"

namespace {

using Json = nlohmann::ordered_json;

// What the payload's data says of one entry.
struct Sent {
    // Three outcomes have to be told apart: the entry is missing from the data, it is there
    // without an "antwort" member, or it has one. Answer("") is the third kind with an empty text,
    // which is not the same as Bare().
    static Sent Absent() { return {false, false, {}}; }
    static Sent Bare() { return {true, false, {}}; }
    static Sent Answer(std::string antwort) { return {true, true, std::move(antwort)}; }

    bool present;
    bool hasAntwort;
    std::string antwort;
};

// The cases fill this struct by position, so the order of the members must not change without the
// table. `data` names only the entries a case is about; others in the payload are not checked.
struct FillCase {
    const char* name;
    const char* document;
    // A string of its own and not a pointer, because some cases put their actions together at run
    // time.
    std::string actions;
    bool complete;
    // Empty means that the report must hold null here, as it does when no page lacks an answer.
    std::optional<int> firstMissingPage;
    std::map<std::string, Sent> data;
};

// Every mandatory entry of full.json answered.
constexpr const char* kFullMandatory =
    R"({"entry": "  1", "tap": "Nein"}, {"entry": "  3", "tap": "Ja"},
       {"entry": "  8", "type": "Dr. Huber, Musterstadt"}, {"entry": " 11", "tap": "Nein"},
       {"entry": " 41", "tap": "Nein"})";

// The constant holds the actions without brackets, so that more can be joined to it. The comma is
// added only if there is something to join: with "" the result is still a valid JSON list.
std::string WithMandatory(const std::string& more) {
    return "[" + std::string(kFullMandatory) + (more.empty() ? "" : ", " + more) + "]";
}

// Longer than the text question it is typed into allows: of the 60 characters 45 are expected in
// the payload.
const std::string kLong60(60, 'x');

// Actions build on each other within a case, so their order is part of it. Tapping Ja twice leaves
// entry "  7" out of the data, while Ja and then Nein on "  6" sends "n". Of 999 and 998 the later
// yes wins, and the earlier one vanishes. Answering 987 with Nein at the end removes the answers
// given to the questions that had opened below it.
std::vector<FillCase> Cases() {
    // Dates are typed by day, month and year and sent the other way round: 11.06.2024 becomes
    // 20240611, and the short 01.02.85 becomes 19850201. In full.json the untouched form stops at
    // page 3. With that page answered, the open entry " 41" moves the first missing page to 6.
    return {
        {"untouched three-state form blocks on the first mandatory page",
         "full.json",
         "[]",
         false,
         3,
         {{"  1", Sent::Answer("")},
          {"  3", Sent::Answer("")},
          {"  8", Sent::Answer("")},
          {"999", Sent::Absent()},
          {"  2", Sent::Bare()},
          {"992", Sent::Absent()},
          {"988", Sent::Answer("persönliche Empfehlung")},
          {"941", Sent::Answer("Mustermann")},
          {"947", Sent::Answer("19800315")}}},
        {"a missing answer on a later page names that page",
         "full.json",
         R"([{"entry": "  1", "tap": "Nein"}, {"entry": "  3", "tap": "Ja"},
             {"entry": "  8", "type": "Dr. Huber"}, {"entry": " 11", "tap": "Ja"}])",
         false,
         6,
         {{" 11", Sent::Answer("j")}, {" 41", Sent::Answer("")}}},
        {"all mandatory entries answered completes the form",
         "full.json",
         WithMandatory(""),
         true,
         std::nullopt,
         {{"  1", Sent::Answer("n")}, {"  8", Sent::Answer("Dr. Huber, Musterstadt")}}},
        {"a second tap switches Ja off again",
         "full.json",
         R"([{"entry": "  7", "tap": "Ja"}, {"entry": "  7", "tap": "Ja"},
             {"entry": "  6", "tap": "Ja"}, {"entry": "  6", "tap": "Nein"}])",
         false,
         3,
         {{"  7", Sent::Absent()}, {"  6", Sent::Answer("n")}}},
        {"the insurance status pair keeps only the later yes",
         "full.json",
         R"([{"entry": "999", "tap": "Nein"}, {"entry": "999", "tap": "Ja"},
             {"entry": "998", "tap": "Ja"}])",
         false,
         3,
         {{"999", Sent::Absent()}, {"998", Sent::Answer("j")}}},
        {"the reminder cascade opens and closes with the first question",
         "full.json",
         R"([{"entry": "987", "tap": "Ja"}, {"entry": "986", "tap": "Ja"},
             {"entry": "985", "tap": "Ja"}, {"entry": "982", "tap": "Nein"},
             {"entry": "987", "tap": "Nein"}])",
         false,
         3,
         {{"987", Sent::Answer("n")},
          {"986", Sent::Absent()},
          {"985", Sent::Absent()},
          {"982", Sent::Absent()}}},
        {"texts keep quotes and backslashes, limits cut, dates become Korvi dates",
         "full.json",
         ("[{\"entry\": \" 19\", \"type\": \"" + kLong60 +
          "\"}, {\"entry\": \" 37\", \"type\": \"Praxis \\\"Am Markt\\\" C:\\\\Befunde\"},"
          " {\"entry\": \"933\", \"type\": \"11.06.2024\"}, {\"entry\": \"  2\", \"type\": \"\"}]"),
         false,
         3,
         {{" 19", Sent::Answer(std::string(45, 'x'))},
          {" 37", Sent::Answer("Praxis \"Am Markt\" C:\\Befunde")},
          {"933", Sent::Answer("20240611")},
          {"  2", Sent::Bare()}}},
        {"referral, appointment wish and care level are picked from their dropdowns",
         "full.json",
         R"([{"entry": "988", "choose": "überwiesen von"}, {"entry": "988", "name": "Dr. Beispiel"},
             {"entry": "992", "day": "Montag"}, {"entry": "991", "day": "Freitag"},
             {"entry": "991", "time": "nachmittags"}, {"entry": " 36", "choose": 3}])",
         false,
         3,
         {{"988", Sent::Answer("überwiesen von - Dr. Beispiel")},
          {"992", Sent::Answer("Montag - ")},
          {"991", Sent::Answer("Freitag - nachmittags")},
          {"990", Sent::Absent()}}},
        {"earlier answers go back unchanged when nothing is touched",
         "full-answered.json",
         "[]",
         true,
         std::nullopt,
         {{"999", Sent::Answer("j")},
          {"  4", Sent::Answer("Schilddrüsenhormon 50 µg")},
          {"988", Sent::Answer("persönliche Empfehlung - Familie Beispiel")},
          {"992", Sent::Answer("Montag - vormittags")},
          {"990", Sent::Absent()},
          {"933", Sent::Answer("20240611")}}},
        {"loaded answers: a yes on the second reminder opens the rest, short dates get 19",
         "full-answered.json",
         R"([{"entry": "986", "tap": "Ja"}, {"entry": "985", "tap": "Ja"},
             {"entry": "933", "type": "01.02.85"}])",
         true,
         std::nullopt,
         {{"986", Sent::Answer("j")},
          {"985", Sent::Answer("j")},
          {"983", Sent::Absent()},
          {"933", Sent::Answer("19850201")}}},
        {"single tick boxes: the tariff trio keeps the later tick",
         "ortho.json",
         R"([{"entry": "995", "tap": "box"}, {"entry": "989", "tap": "box"},
             {"entry": " 19", "type": "Kindergarten Sonnenschein"}])",
         true,
         std::nullopt,
         {{"995", Sent::Absent()}, {"989", Sent::Answer("j")}, {"999", Sent::Absent()}}},
        {"single tick boxes: an empty mandatory text blocks its page",
         "ortho.json",
         R"([{"entry": "986", "tap": "box"}, {"entry": "985", "tap": "box"},
             {"entry": "983", "tap": "box"}, {"entry": "  2", "tap": "box"}])",
         false,
         2,
         {{"986", Sent::Answer("j")},
          {"985", Sent::Answer("j")},
          {"983", Sent::Answer("j")},
          {"  2", Sent::Answer("j")},
          {" 19", Sent::Answer("")}}},
    };
}

class ToolFill : public TempDirTest {
protected:
    // Each call overwrites the same actions file, so a case cannot see the actions of the one
    // before. `extra` is appended after the fixed arguments. The write is checked with EXPECT
    // because a fatal assertion is not allowed in a function that returns a value.
    ToolRunResult Fill(const char* document, const std::string& actions, QStringList extra = {}) {
        EXPECT_TRUE(WriteTextFile(path("actions.json"), QByteArray::fromStdString(actions)));
        return RunToolCommand(
            RunFillCommand,
            QStringList{Fixture(document), "--actions", path("actions.json")} + extra);
    }
};

// The entry is compared with its leading blanks, so "19" does not find " 19". The result points
// into `data` and is valid only as long as that lives; nullptr means that the entry was not sent.
const Json* FindSent(const Json& data, const std::string& entry) {
    for (const Json& answer : data) {
        if (answer.at("lfdfragebogenentry") == entry) {
            return &answer;
        }
    }
    return nullptr;
}

TEST_F(ToolFill, ActionsOnDocumentsGiveTheExpectedCheckAndPayload) {
    for (const FillCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const ToolRunResult run = Fill(c.document, c.actions);
        // Fatal, because without a successful run there is no report to parse in the next step.
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const Json report = Json::parse(run.out.toStdString());
        EXPECT_EQ(report.at("complete"), c.complete);
        if (c.firstMissingPage) {
            EXPECT_EQ(report.at("firstMissingPage"), *c.firstMissingPage);
        } else {
            EXPECT_TRUE(report.at("firstMissingPage").is_null());
        }
        // A reference into `report`, which stays alive for the whole round of the loop.
        const Json& data = report.at("payload").at("data");
        for (const auto& [entry, expected] : c.data) {
            const Json* sent = FindSent(data, entry);
            // Presence is settled first. After it a null pointer can only mean an entry that was
            // expected to be absent, and the loop moves on to the next one.
            ASSERT_EQ(sent != nullptr, expected.present) << "entry \"" << entry << "\"";
            if (sent == nullptr) {
                continue;
            }
            // Checked before the value is read, since at() throws if the member is missing.
            ASSERT_EQ(sent->contains("antwort"), expected.hasAntwort) << entry;
            if (expected.hasAntwort) {
                EXPECT_EQ(sent->at("antwort"), expected.antwort) << "entry \"" << entry << "\"";
            }
        }
    }
}

TEST_F(ToolFill, PayloadCarriesTheNumbersAsGivenAndNoSessionOrSignature) {
    const ToolRunResult with =
        Fill("ortho.json", "[]", {"--patient", "4711", "--questionnaire", "  2"});
    ASSERT_EQ(with.code, 0) << with.err.toStdString();
    // Taken as a copy: the parsed report is a temporary and is gone at the end of this statement,
    // so a reference into it would dangle.
    const Json payload = Json::parse(with.out.toStdString()).at("payload");
    std::vector<std::string> members;
    for (const auto& [key, value] : payload.items()) {
        members.push_back(key);
    }
    // The ordered JSON type keeps the members as they were written, so this compares their order
    // as well as their names. An additional member, a signature for instance, would make the lists
    // differ.
    EXPECT_EQ(members, (std::vector<std::string>{"sessionid", "patnr", "fragebogenart",
                                                 "lfdfragebogen", "data"}));
    EXPECT_EQ(payload.at("sessionid"), "");
    EXPECT_EQ(payload.at("patnr"), "4711");
    EXPECT_EQ(payload.at("fragebogenart"), "a");
    // The number goes through as text with its two leading blanks; nothing is trimmed or
    // converted.
    EXPECT_EQ(payload.at("lfdfragebogen"), "  2");

    // Without the two options the members are still there, but empty.
    const ToolRunResult without = Fill("ortho.json", "[]");
    const Json bare = Json::parse(without.out.toStdString()).at("payload");
    EXPECT_EQ(bare.at("patnr"), "");
    EXPECT_EQ(bare.at("lfdfragebogen"), "");
}

TEST_F(ToolFill, ActionsThatCannotBePerformedStopWithExitThree) {
    // Each row fails for a reason of its own. "19" lacks the blank of " 19". Entries "  3" and "
    // 5" of findings.json are among those the check command warns about, and they never reach the
    // form. Entry 999 is a Ja/Nein question in full.json but a single tick box in ortho.json, so
    // each way of tapping is refused in the other document.
    const struct {
        const char* document;
        const char* actions;
        const char* errorPart;
    } cases[] = {
        {"ortho.json", R"([{"entry": "19", "type": "x"}])", "no such entry"},
        {"findings.json", R"([{"entry": "  5", "tap": "Ja"}])", "not in the form"},
        {"findings.json", R"([{"entry": "  3", "tap": "Ja"}])", "not in the form"},
        {"full.json", R"([{"entry": "986", "tap": "Ja"}])", "not shown"},
        {"ortho.json", R"([{"entry": "985", "tap": "box"}])", "not shown"},
        {"ortho.json", R"([{"entry": "999", "tap": "Ja"}])", "single tick box"},
        {"full.json", R"([{"entry": "999", "tap": "box"}])", "not a single tick box"},
        {"full.json", R"([{"entry": "941", "type": "Musterfrau"}])", "read-only"},
        {"full.json", R"([{"entry": "999", "type": "ja"}])", "not a text question"},
        {"full.json", R"([{"entry": "  8", "tap": "Ja"}])", "not a yes/no question"},
        {"full.json", R"([{"entry": "999", "choose": 1}])", "no dropdown"},
        {"full.json", R"([{"entry": "992", "choose": 1}])", "no dropdown"},
        {"full.json", R"([{"entry": "992", "day": "Sonntag"}])", "no such option"},
        {"full.json", R"([{"entry": "992", "time": "abends"}])", "no such option"},
        {"full.json", R"([{"entry": " 36", "choose": 99}])", "no such option"},
        {"full.json", R"([{"entry": "988", "choose": "Zeitung"}])", "no such option"},
        {"full.json", R"([{"entry": "988", "choose": "Homepage"}, {"entry": "988", "name": "x"}])",
         "not shown"},
        {"full.json", R"([{"entry": " 36", "name": "x"}])", "not the referral"},
        {"full.json", R"([{"entry": "  8", "day": "Montag"}])", "not an appointment wish"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = Fill(c.document, c.actions);
        EXPECT_EQ(run.code, 3) << c.actions << run.out.toStdString();
        // The message starts with the action that failed, so that it can be found in a long list.
        EXPECT_TRUE(run.err.startsWith("error: action ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << c.actions << " -> " << run.err.toStdString();
        // A refused action leaves no partial report behind, even if actions before it succeeded,
        // as in the row that first chooses "Homepage".
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(ToolFill, UnreadableInputsExitTwo) {
    // The rows are a missing option, a missing actions file and a missing document. All of them
    // end with 2, since no action has been tried yet.
    const struct {
        QStringList args;
        const char* errorPart;
    } cases[] = {
        {{Fixture("full.json")}, "--actions"},
        {{Fixture("full.json"), "--actions", path("none.json")}, "no such file"},
        {{path("none.json"), "--actions", path("none.json")}, "no such file"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = RunToolCommand(RunFillCommand, c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
    }
    // Entry 999 can be tapped in full.json, so only the lower-case "ja" is wrong. An action that
    // cannot be understood counts as bad input and gives 2, not the 3 of an action the form
    // refuses. Actions are numbered from 1.
    const ToolRunResult bad = Fill("full.json", R"([{"entry": "999", "tap": "ja"}])");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("action 1")) << bad.err.toStdString();
}

}  // namespace
