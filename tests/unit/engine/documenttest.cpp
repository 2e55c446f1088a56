/*
 * Feeds literal questionnaire documents to the reader and checks two outcomes: text that is no
 * JSON object fails the read, while lesser problems leave a usable document plus a list of
 * findings. The document tests mostly go through a helper that unwraps the result, then look at
 * the entries or search the findings. The remaining tests call the helpers for entry numbers,
 * dates, text cleanup, option lists, answer encodings and the page plan directly, often with
 * tables of inputs and expected results. Several tables print their input on failure, since one
 * loop serves many rows. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/model/answerencodings.h"
#include "engine/model/answeroptions.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/formplan.h"
#include "engine/model/korvidate.h"
#include "engine/model/questionnairedocument.h"
#include "engine/model/textcleanup.h"

namespace {

// Uses EXPECT rather than ASSERT because ASSERT returns without a value and so works only in void
// functions. After a failed read the test therefore goes on with an empty DocumentRead, which is
// why tests that index the results assert their size first.
DocumentRead ReadOk(const char* text) {
    auto read = ReadQuestionnaireDocument(QByteArrayView(text));
    EXPECT_TRUE(read.isOk()) << read.error().toStdString();
    return read.isOk() ? read.value() : DocumentRead{};
}

// The entry must match exactly, padding blanks included, while `part` may stand anywhere in the
// message. Findings about the document as a whole carry an empty entry, so callers pass {} for
// those.
bool HasFinding(const DocumentRead& read, const QString& entry, const QString& part) {
    for (const auto& finding : read.findings) {
        if (finding.entry == entry && finding.message.contains(part)) {
            return true;
        }
    }
    return false;
}

// Gives one line per finding, the entry in brackets and then its message, so that a failed check
// shows what was reported instead. The brackets make padding visible: "[ 19]" differs from "[19]".
QString Findings(const DocumentRead& read) {
    QString all;
    for (const auto& finding : read.findings) {
        all += u'[' + finding.entry + QStringLiteral("] ") + finding.message + u'\n';
    }
    return all;
}

}  // namespace

// The raw literal passes backslashes through untouched, so \" and \n here are JSON escapes that
// the reader has to decode, not C++ ones. The numbers " 19" and "19" must stay two different
// strings, because the blanks belong to the entry number.
TEST(DocumentReader, KeepsEntryNumbersAndDecodedStringsExactly) {
    const auto read = ReadOk(R"({"threestate":"j","empfart":["Homepage","Kinder\"garten"],
        "einleitung":"Hallo\nWelt",
        "result":[
          {"lfdfragebogenentry":" 64","lfdgroup":"  1","control":"g","fragetext":" Anamnese "},
          {"lfdfragebogenentry":" 19","lfdgroup":"  1","control":"e","fragetext":"Name",
           "antwort":"O\"Neil \\ Sohn","pflicht":"j"},
          {"lfdfragebogenentry":"19","lfdgroup":"  1","control":"a","fragetext":"x","antwort":"n"}
        ]})");
    const auto& doc = read.document;
    ASSERT_EQ(doc.results.size(), 3u);
    EXPECT_EQ(doc.results[0].lfdfragebogenentry, QStringLiteral(" 64"));
    EXPECT_EQ(doc.results[0].lfdgroup, QStringLiteral("  1"));
    EXPECT_EQ(doc.results[0].fragetext, QStringLiteral(" Anamnese "));
    // The flag tells an absent member from one sent as an empty text; the string alone could not.
    EXPECT_FALSE(doc.results[0].hasAntwort);
    EXPECT_EQ(doc.results[1].antwort, QStringLiteral("O\"Neil \\ Sohn"));
    EXPECT_TRUE(doc.results[1].isMandatory());
    EXPECT_EQ(doc.results[2].lfdfragebogenentry, QStringLiteral("19"));
    EXPECT_FALSE(doc.results[2].hasPflicht);
    EXPECT_EQ(doc.empfart, (QStringList{"Homepage", "Kinder\"garten"}));
    EXPECT_EQ(doc.einleitung, QStringLiteral("Hallo\nWelt"));
    EXPECT_TRUE(doc.isThreestate());
    // Free text under control "e", a "n" under control "a" and a heading without an answer are all
    // acceptable, so nothing may be reported.
    EXPECT_TRUE(read.findings.empty()) << Findings(read).toStdString();
}

// Short texts that repeat are shared between entries: more distinct ones than are kept at a
// time, members in any order and members missing must still read as each entry sent them.
TEST(DocumentReader, RepeatedAndChangingShortTextsAreReadAsEachEntrySentThem) {
    // There are 13 answers but 11 groups, so a pair of group and answer repeats only after 143
    // entries, far beyond the 40 built here. An entry that wrongly took over a neighbour's text
    // would thus show up. Entry 13, for example, has group "G2" and the empty answer, while entry
    // 0 has "G0" with that same answer.
    const std::vector<std::string> answers{"",
                                           "j",
                                           "n",
                                           "1 - Pflegegrad 1",
                                           "x1",
                                           "x2",
                                           "x3",
                                           "x4",
                                           "x5",
                                           "x6",
                                           "x7",
                                           "x8",
                                           "eine Antwort, die länger ist als kurz"};
    // ordered_json keeps members in the order they are inserted. The plain json type sorts them by
    // key, which would undo the alternating member order set up in the loop.
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (int i = 0; i < 40; ++i) {
        const std::string group = "G" + std::to_string(i % 11);
        const std::string answer = answers[std::size_t(i) % answers.size()];
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // The members come in another order every other entry.
        if (i % 2 == 0) {
            entry["lfdfragebogenentry"] = std::to_string(i);
            entry["lfdgroup"] = group;
            entry["control"] = i % 3 == 0 ? "a" : "e";
        } else {
            entry["control"] = i % 3 == 0 ? "a" : "e";
            entry["lfdgroup"] = group;
            entry["lfdfragebogenentry"] = std::to_string(i);
        }
        entry["fragetext"] = "Frage " + std::to_string(i);
        // Entries 4, 9, 14 and so on send no answer. Entry 4 follows one answered "1 - Pflegegrad
        // 1", so a value left over from the entry before would be noticed.
        if (i % 5 != 4) {
            entry["antwort"] = answer;
        }
        // Gives three cases: entries 0, 8, 16 send "j", entries 4, 12, 20 send "n", and those
        // between send no pflicht at all.
        if (i % 4 == 0) {
            entry["pflicht"] = i % 8 == 0 ? "j" : "n";
        }
        results.push_back(entry);
    }
    // Hands over the parsed JSON instead of text, so this also covers the overload that skips
    // parsing.
    const auto read =
        ReadQuestionnaireDocument(nlohmann::ordered_json{{"threestate", "j"}, {"result", results}});
    ASSERT_TRUE(read.isOk());
    // Has to stop the test on a wrong size, as the loop below indexes 40 results.
    ASSERT_EQ(read->document.results.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const DocumentEntry& entry = read->document.results[std::size_t(i)];
        EXPECT_EQ(entry.lfdfragebogenentry, QString::number(i));
        EXPECT_EQ(entry.lfdgroup, QStringLiteral("G%1").arg(i % 11));
        EXPECT_EQ(entry.control, i % 3 == 0 ? "a" : "e");
        EXPECT_EQ(entry.fragetext, QStringLiteral("Frage %1").arg(i));
        // Entries 13 and 39 both draw the empty answer from the list, but 39 does not send it (39
        // % 5 is 4). Both read as an empty string, and only hasAntwort keeps them apart.
        EXPECT_EQ(entry.hasAntwort, i % 5 != 4);
        EXPECT_EQ(entry.antwort,
                  i % 5 != 4 ? QString::fromStdString(answers[std::size_t(i) % answers.size()])
                             : QString());
        EXPECT_EQ(entry.hasPflicht, i % 4 == 0);
        EXPECT_EQ(entry.pflicht, i % 4 != 0 ? "" : i % 8 == 0 ? "j" : "n");
    }
}

// The array has four values and only two are objects, so the results hold two entries with
// consecutive indexes. The finding counts positions in the array from 1, skipped values included,
// which makes null entry 3 rather than an index into the results.
TEST(DocumentReader, AValueThatIsNoEntryLeavesNoGapBetweenTheEntriesAroundIt) {
    const auto read = ReadOk(R"({"threestate":"j","result":[
        {"lfdfragebogenentry":"1","lfdgroup":"A","control":"g","fragetext":"H"}, 7, null,
        {"lfdfragebogenentry":"2","lfdgroup":"A","control":"a","fragetext":"?","antwort":"j"}]})");
    ASSERT_EQ(read.document.results.size(), 2u);
    EXPECT_EQ(read.document.results[0].fragetext, "H");
    EXPECT_EQ(read.document.results[1].lfdfragebogenentry, "2");
    EXPECT_EQ(read.document.results[1].antwort, "j");
    EXPECT_TRUE(HasFinding(read, {}, QStringLiteral("entry 3 is not an object")));
}

// Only "n" switches it off among the values sent; even the unknown "x" counts as on. A missing
// member reads as off like "n", but is reported as well.
TEST(DocumentReader, ThreestateIsOffOnlyForNOrWhenMissing) {
    EXPECT_FALSE(ReadOk(R"({"threestate":"n","result":[]})").document.isThreestate());
    EXPECT_TRUE(ReadOk(R"({"threestate":"j","result":[]})").document.isThreestate());
    EXPECT_TRUE(ReadOk(R"({"threestate":"x","result":[]})").document.isThreestate());
    const auto missing = ReadOk(R"({"result":[]})");
    EXPECT_FALSE(missing.document.isThreestate());
    EXPECT_TRUE(HasFinding(missing, {}, QStringLiteral("no threestate")));
}

// Each document is read through ReadOk, so these problems must not make the read itself fail. A
// row asks only that its finding is among those reported, because one document may give rise to
// several.
TEST(DocumentReader, ReportsWhatTheFormSurvivesAsFindings) {
    struct Case {
        const char* document;
        QString entry;
        QString message;
    };
    // What is checked can depend on the entry number as well as the control code: "933" with
    // control "e" must hold a date, whereas " 19" with the same code takes any name in the first
    // test. When "999" and "998" are both answered yes, the finding is attached to the later one
    // and names the earlier.
    const Case cases[] = {
        {R"({"threestate":"j"})", {}, "document has no result"},
        {R"({"threestate":"j","result":{}})", {}, "result is not an array"},
        {R"({"threestate":"j","result":[7]})", {}, "entry 1 is not an object"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"  1","lfdgroup":"  1",
            "control":"x","fragetext":"?","antwort":""}]})",
         "  1", "unknown control code \"x\""},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"  2","lfdgroup":"  7",
            "control":"a","fragetext":"?","antwort":""}]})",
         "  2", "group \"  7\" has no heading"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"  1","lfdgroup":"  1",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"  2","lfdgroup":"  1",
            "control":"a","fragetext":"?"}]})",
         "  2", "non-heading entry without antwort"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"x","lfdgroup":"b",
            "control":"a","fragetext":"?","antwort":""}]})",
         "x", "which is no number"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"  1","lfdgroup":"  1",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"  2","lfdgroup":"  1",
            "control":"a","fragetext":"?","antwort":"vielleicht"}]})",
         "  2", "answer \"vielleicht\" matches no option"},
        {R"({"threestate":"j","empfart":["Homepage"],"result":[{"lfdfragebogenentry":"b",
            "lfdgroup":"b","control":"g","fragetext":"H"},{"lfdfragebogenentry":"988",
            "lfdgroup":"b","control":"p","fragetext":"?","antwort":"Radio"}]})",
         "988", "answer \"Radio\" matches no option"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"992","lfdgroup":"b",
            "control":"t","fragetext":"?","antwort":"Sonntag - abends"}]})",
         "992", "matches no option"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"970","lfdgroup":"b",
            "control":"c","fragetext":"?","antwort":"Pflegegrad zwei"}]})",
         "970", "matches no option"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"933","lfdgroup":"b",
            "control":"e","fragetext":"?","antwort":"1.1.1990"}]})",
         "933", "no Korvi date"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"  1","lfdgroup":"  1",
            "control":"g","fragetext":"A"},{"lfdfragebogenentry":"  2","lfdgroup":"  1",
            "control":"g","fragetext":"B"}]})",
         "  2", "second heading"},
        {R"({"threestate":"j","error":3,"result":[]})", {}, "error code 3"},
        {R"({"threestate":"j","empfart":"Homepage","result":[]})", {}, "empfart is not an array"},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"999","lfdgroup":"b",
            "control":"a","fragetext":"?","antwort":"j"},{"lfdfragebogenentry":"998",
            "lfdgroup":"b","control":"a","fragetext":"?","antwort":"j"}]})",
         "998", "answered yes like \"999\""},
        {R"({"threestate":"j","result":[{"lfdfragebogenentry":"b","lfdgroup":"b",
            "control":"g","fragetext":"H"},{"lfdfragebogenentry":"987","lfdgroup":"b",
            "control":"a","fragetext":"?","antwort":""},{"lfdfragebogenentry":"986",
            "lfdgroup":"b","control":"a","fragetext":"?","antwort":""}]})",
         "987", "cascade is off"},
    };
    for (const auto& c : cases) {
        const auto read = ReadOk(c.document);
        EXPECT_TRUE(HasFinding(read, c.entry, c.message)) << c.document << "\nfound:\n"
                                                          << Findings(read).toStdString();
    }
}

TEST(DocumentReader, AcceptsTheAnswersEveryOptionEncodes) {
    // The answers are chosen for their awkward forms: a name with a hyphen of its own, a weekday
    // without a time, a care level with a leading blank and spaces around its dash, and a leap
    // day. The heading "b" shows that a heading, unlike the question "x" in the findings table,
    // may have a number that is not numeric.
    const auto read = ReadOk(R"({"threestate":"j","empfart":["Homepage"],"result":[
        {"lfdfragebogenentry":"b","lfdgroup":"b","control":"g","fragetext":"H"},
        {"lfdfragebogenentry":"999","lfdgroup":"b","control":"a","fragetext":"?","antwort":"j"},
        {"lfdfragebogenentry":"988","lfdgroup":"b","control":"p","fragetext":"?",
         "antwort":"überwiesen von - Dr. Meyer-Lüdenscheid"},
        {"lfdfragebogenentry":"987","lfdgroup":"b","control":"p","fragetext":"?",
         "antwort":"Homepage"},
        {"lfdfragebogenentry":"992","lfdgroup":"b","control":"t","fragetext":"?",
         "antwort":"Montag - vormittags"},
        {"lfdfragebogenentry":"991","lfdgroup":"b","control":"t","fragetext":"?",
         "antwort":"Samstag"},
        {"lfdfragebogenentry":"970","lfdgroup":"b","control":"c","fragetext":"?",
         "antwort":" 3 - Pflegegrad 3"},
        {"lfdfragebogenentry":"933","lfdgroup":"b","control":"e","fragetext":"?",
         "antwort":"19840229"}]})");
    EXPECT_TRUE(read.findings.empty()) << Findings(read).toStdString();
}

TEST(DocumentReader, FailsWithWhatAndWhereForTextThatIsNoDocument) {
    const auto broken = ReadQuestionnaireDocument(QByteArrayView("{\n  \"result\": [,]\n}"));
    ASSERT_FALSE(broken.isOk());
    EXPECT_TRUE(broken.error().contains(QStringLiteral("line 2"))) << broken.error().toStdString();

    // This is valid JSON, so parsing succeeds and the failure comes from the top-level value not
    // being an object.
    const auto array = ReadQuestionnaireDocument(QByteArrayView("[1,2]"));
    ASSERT_FALSE(array.isOk());
    EXPECT_TRUE(array.error().contains(QStringLiteral("not an object")));

    EXPECT_FALSE(ReadQuestionnaireDocument(QByteArrayView("")).isOk());
    EXPECT_FALSE(ReadQuestionnaireDocument(QByteArrayView("\"text\"")).isOk());
}

// The rule look-ups compare the whole string, so " 19" has a name limit and "19" has not.
// ParseEntryNumber is looser: it ignores surrounding blanks and leading zeros, so " 58" and "0058"
// both give 58. Equal parsed numbers therefore do not mean the same entry.
TEST(EntryNumbers, AreComparedAsExactStrings) {
    EXPECT_TRUE(entries::HasNameLimit(QStringLiteral(" 19")));
    EXPECT_TRUE(entries::HasNameLimit(QStringLiteral(" 21")));
    EXPECT_FALSE(entries::HasNameLimit(QStringLiteral("19")));
    EXPECT_FALSE(entries::HasNameLimit(QStringLiteral("19 ")));
    EXPECT_TRUE(entries::IsReadOnly(QStringLiteral("941")));
    EXPECT_TRUE(entries::IsReadOnly(QStringLiteral("949")));
    EXPECT_FALSE(entries::IsReadOnly(QStringLiteral("940")));
    EXPECT_FALSE(entries::IsReadOnly(QStringLiteral(" 941")));
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral(" 58")), 58);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("999")), 999);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("b")), std::nullopt);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("40000")), std::nullopt);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("0058")), 58);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("9999")), 9999);
    // The largest value of a signed 16-bit integer is still accepted; one more gives no number
    // instead of wrapping round.
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("32767")), 32767);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("32768")), std::nullopt);
    EXPECT_EQ(entries::ParseEntryNumber(QStringLiteral("1e3")), std::nullopt);
    EXPECT_EQ(entries::ParseEntryNumber(QString()), std::nullopt);
}

// The quick test in front of the rule look-ups must let every member through.
TEST(EntryNumbers, EveryRuleMemberPassesTheQuickTest) {
    // The list holds pointers so that the loop reads the rule lists in place without copying them.
    // A member refused by the quick test would never get as far as its rule, whereas a non-member
    // let through is still turned away by the exact look-up.
    for (const QStringList* members :
         {&entries::ReminderCluster(), &entries::InsuranceStatusPair(), &entries::TariffTrio()}) {
        for (const QString& member : *members) {
            EXPECT_TRUE(entries::MayBeRuleMember(member)) << member.toStdString();
        }
    }
    EXPECT_TRUE(entries::IsReminder(QStringLiteral("987")));
    EXPECT_TRUE(entries::IsTariff(QStringLiteral("989")));
    EXPECT_TRUE(entries::IsInsuranceStatus(QStringLiteral("998")));
    // Near misses of "987": a character short, padded, a character too long, another first digit,
    // and a null string.
    for (const QString& other : {QStringLiteral("98"), QStringLiteral(" 987"),
                                 QStringLiteral("9870"), QStringLiteral("887"), QString()}) {
        EXPECT_FALSE(entries::IsReminder(other)) << other.toStdString();
    }
}

// The display form has to carry a four-digit year to survive the way back: with two digits,
// "20001231" would return as "19001231".
TEST(KorviDates, ReadAndWriteBackTheSameDigits) {
    const QString dates[] = {"19840229", "20001231", "19000101", "20240710"};
    for (const QString& korvi : dates) {
        const QString shown = korvidate::ToDisplay(korvi);
        EXPECT_TRUE(korvidate::IsDisplayDate(shown)) << shown.toStdString();
        EXPECT_EQ(korvidate::ToKorvi(shown), korvi);
    }
    EXPECT_EQ(korvidate::ToDisplay(QStringLiteral("20240710")), QStringLiteral("10.07.2024"));
}

// No pivot year is applied. "03.04.05" is day 03, month 04, year 1905, so a date in 2005 has to be
// typed with all four digits.
TEST(KorviDates, TwoDigitYearsBelongToTheNineteenHundreds) {
    EXPECT_EQ(korvidate::ToKorvi(QStringLiteral("03.04.05")), QStringLiteral("19050403"));
    EXPECT_EQ(korvidate::ToKorvi(QStringLiteral("31.12.99")), QStringLiteral("19991231"));
}

TEST(KorviDates, TextThatIsNoDateIsRecognisedAndLeftAlone) {
    // Differences in length, separator, order or a single trailing blank are enough to refuse a
    // text, and ToKorvi then returns it unchanged.
    const QString misshapen[] = {"",          "1.1.1990",   "aa.bb.cccc", "10-07-2024",
                                 "10.07.202", "2024.07.10", "10.07.2024 "};
    for (const QString& text : misshapen) {
        EXPECT_FALSE(korvidate::IsDisplayDate(text)) << text.toStdString();
        EXPECT_EQ(korvidate::ToKorvi(text), text);
    }
    // These have the right shape but name no real day. "29.02.23" fails because it means 1923,
    // which was no leap year.
    const QString noCalendarDate[] = {"31.02.2020", "00.01.2020", "10.13.2020", "29.02.23"};
    for (const QString& text : noCalendarDate) {
        EXPECT_FALSE(korvidate::IsDisplayDate(text)) << text.toStdString();
    }
    EXPECT_TRUE(korvidate::IsDisplayDate(QStringLiteral("29.02.2024")));
    EXPECT_TRUE(korvidate::IsDisplayDate(QStringLiteral("01.01.84")));
    // The opposite direction also leaves text alone that is not eight digits: one sample is too
    // short, the other has the right length but ends in a letter.
    EXPECT_EQ(korvidate::ToDisplay(QStringLiteral("1984")), QStringLiteral("1984"));
    EXPECT_EQ(korvidate::ToDisplay(QStringLiteral("1984022x")), QStringLiteral("1984022x"));
}

// The shape is judged before the calendar, so "31-02-2024" is a problem of form although that day
// does not exist either. Empty text counts as no problem here, while IsDisplayDate refuses it; the
// two checks cannot be swapped where a field may stay blank.
TEST(KorviDates, TellAMisshapenTextFromADayThatDoesNotExist) {
    using korvidate::DateProblem;
    const struct {
        const char* text;
        DateProblem problem;
    } cases[] = {
        {"", DateProblem::None},
        {"29.02.2024", DateProblem::None},
        {"01.01.84", DateProblem::None},
        {"31.02.2024", DateProblem::NoSuchDay},
        {"29.02.23", DateProblem::NoSuchDay},
        {"00.01.2020", DateProblem::NoSuchDay},
        {"10.13.2020", DateProblem::NoSuchDay},
        {"1.1.1990", DateProblem::Form},
        {"31-02-2024", DateProblem::Form},
        {"31.02.2024 ", DateProblem::Form},
        {"gestern", DateProblem::Form},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(korvidate::CheckDisplayDate(QString::fromUtf8(c.text)), c.problem) << c.text;
    }
}

TEST(TextCleanup, JoinsSingleLineBreaksAndKeepsParagraphs) {
    struct Case {
        QString text;
        QString classic;
    };
    // A single break becomes a blank; runs of two, three and five stay as they are, but a run of
    // four keeps three and turns the last into a blank. A typed backslash followed by n counts as
    // a break, and \r\n as one. Other backslashes, as in C:\Praxis, survive in this form.
    const Case cases[] = {
        {"eins\nzwei\n\ndrei", "eins zwei\n\ndrei"},
        {"a\nb", "a b"},
        {"a\n\nb", "a\n\nb"},
        {"a\n\n\nb", "a\n\n\nb"},
        {"a\n\n\n\nb", "a\n\n\n b"},
        {"a\n\n\n\n\nb", "a\n\n\n\n\nb"},
        {"a\\nb\\n\\nc", "a b\n\nc"},
        {"a\r\nb", "a b"},
        {"\"Zitat\" C:\\Praxis", "\"Zitat\" C:\\Praxis"},
        {"", ""},
        {"\n", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanPracticeText(c.text, CleanupForm::Classic), c.classic)
            << c.text.toStdString();
    }
}

TEST(TextCleanup, PrintFormAlsoDropsBackslashes) {
    // The order of steps matters: the typed \n must become a break, and then a blank, before
    // backslashes are dropped. Dropping them first would give "C:Praxisnweiter".
    EXPECT_EQ(CleanPracticeText(QStringLiteral("C:\\Praxis\\nweiter"), CleanupForm::Print),
              QStringLiteral("C:Praxis weiter"));
    // The input holds two backslashes in a row, and both go; a pair is not reduced to one.
    EXPECT_EQ(CleanPracticeText(QStringLiteral("a\\\\b"), CleanupForm::Print),
              QStringLiteral("ab"));
}

TEST(AnswerOptions, IndexTheFixedOptionLists) {
    // Indexes count from 0 and depend on the order of the list. With Sonntag at 0 and Samstag at 7
    // the list has at least eight entries, so it is more than the seven days, and an index is not
    // a plain day number.
    EXPECT_EQ(answeroptions::OptionIndex(answeroptions::Weekdays(), QStringLiteral("Samstag")), 7);
    EXPECT_EQ(answeroptions::OptionIndex(answeroptions::Weekdays(), QStringLiteral("Sonntag")), 0);
    EXPECT_EQ(answeroptions::OptionIndex(answeroptions::DayTimes(), QStringLiteral("vormittags")),
              2);
}

TEST(AnswerEncodings, ReferralsGoBackAsTheyCameAndDecodeAsLoaded) {
    using answerencodings::Referral;
    // Two fixed options come before those of the document, so "Homepage" is index 2 and
    // "Kindergarten" index 3.
    const QStringList options = answerencodings::ReferralOptions({"Homepage", "Kindergarten"});
    ASSERT_EQ(options,
              (QStringList{"pers. Empfehlung", "überwiesen von", "Homepage", "Kindergarten"}));
    // The state a patient leaves, its answer, and the state that answer loads as.
    const struct {
        Referral state;
        const char* answer;
    } roundTrips[] = {
        {{0, "", true}, "persönliche Empfehlung"},
        {{0, "Erika Muster", true}, "persönliche Empfehlung - Erika Muster"},
        {{1, "", true}, "überwiesen von"},
        {{1, "Dr. Meyer-Lüdenscheid", true}, "überwiesen von - Dr. Meyer-Lüdenscheid"},
        {{3, "", false}, "Kindergarten"},
    };
    // For option 0 the answer is spelt "persönliche Empfehlung" although the option reads "pers.
    // Empfehlung", so the decoder cannot simply look the answer up in the options. A name follows
    // after " - ", and the hyphen inside "Meyer-Lüdenscheid" must not split it again.
    for (const auto& c : roundTrips) {
        const auto encoded = answerencodings::EncodeReferral(c.state, options);
        // Stops the test on an empty optional, which must not be dereferenced below.
        ASSERT_TRUE(encoded.has_value()) << c.answer;
        EXPECT_EQ(*encoded, QString::fromUtf8(c.answer));
        EXPECT_EQ(answerencodings::DecodeReferral(*encoded, options), c.state) << c.answer;
    }
    // Valid indexes here are 0 to 3; one outside on either side yields no answer at all.
    EXPECT_FALSE(answerencodings::EncodeReferral({-1, "x", true}, options).has_value());
    EXPECT_FALSE(answerencodings::EncodeReferral({4, "", false}, options).has_value());
    // Loaded answers no patient state encodes: unknown text and an unspaced name.
    EXPECT_EQ(answerencodings::DecodeReferral("Zeitung", options), (Referral{0, "", true}));
    // An empty answer loads as option 0, just like an unknown one. Encoding that state gives
    // "persönliche Empfehlung", so loading and encoding again does not restore such an answer.
    EXPECT_EQ(answerencodings::DecodeReferral("", options), (Referral{0, "", true}));
    EXPECT_EQ(answerencodings::DecodeReferral("überwiesen von -Dr. X", options),
              (Referral{1, "Dr. X", true}));
}

TEST(AnswerEncodings, AppointmentWishesGoBackAsTheyCameAndSplitAtTheFirstDash) {
    using answerencodings::WunschTermin;
    const WunschTermin roundTrips[] = {
        {"Montag", "vormittags"}, {"beliebig", "nachmittags"}, {"Samstag", ""}, {"", "beliebig"}};
    // Compares the decoded wish rather than the text, which also covers wishes with only a day or
    // only a time: the filled half has to come back on its own side.
    for (const WunschTermin& wish : roundTrips) {
        const QString answer = answerencodings::EncodeWunschTermin(wish);
        EXPECT_EQ(answerencodings::DecodeWunschTermin(answer), wish) << answer.toStdString();
    }
    EXPECT_EQ(answerencodings::EncodeWunschTermin({"Montag", "vormittags"}),
              QStringLiteral("Montag - vormittags"));
    // Without a dash the whole text is the day, with the blanks around it removed.
    EXPECT_EQ(answerencodings::DecodeWunschTermin(" Samstag "), (WunschTermin{"Samstag", ""}));
}

// Encoding returns the option's text as it stands, but decoding looks only at the number in front
// and at how many options there are. That is why "3 - Pflegegrad 3" still finds index 3 although
// its spacing differs from the option's.
TEST(AnswerEncodings, CareLevelsGoBackAsTheOptionTextAndDecodeByTheirLeadingIndex) {
    const QStringList options{"0-keiner", "1-Pflegegrad 1", "2-Pflegegrad 2", "3-Pflegegrad 3"};
    for (int index = 0; index < options.size(); ++index) {
        const QString answer = answerencodings::EncodePflegegrad(options, index);
        EXPECT_EQ(answer, options[index]);
        EXPECT_EQ(answerencodings::DecodePflegegrad(answer, int(options.size())), index);
    }
    EXPECT_EQ(answerencodings::DecodePflegegrad(QStringLiteral("3 - Pflegegrad 3"), 6), 3);
    EXPECT_EQ(answerencodings::DecodePflegegrad(QStringLiteral(" 2 "), 6), 2);
    EXPECT_EQ(answerencodings::DecodePflegegrad(QStringLiteral("keiner"), 6), 0);
    // With six options the last index is 5, so a leading 9 is brought down to it. Text without a
    // usable number, such as "keiner" or "-3", gives 0.
    EXPECT_EQ(answerencodings::DecodePflegegrad(QStringLiteral("9-x"), 6), 5);
    EXPECT_EQ(answerencodings::DecodePflegegrad(QStringLiteral("-3"), 6), 0);
}

namespace {

// `headings` headings that all head group "  1", over `questions` yes/no questions of it.
QuestionnaireDocument RepeatedGroup(int headings, int questions) {
    QuestionnaireDocument doc;
    for (int i = 0; i < headings; ++i) {
        // The braces fill entry number, group and control code, in that order. The group is the
        // same for headings and questions, which puts all of them on each heading's page.
        doc.results.push_back({QStringLiteral("H%1").arg(i), QStringLiteral("  1"), "g"});
    }
    for (int i = 0; i < questions; ++i) {
        doc.results.push_back({QString::number(i), QStringLiteral("  1"), "a"});
    }
    return doc;
}

}  // namespace

TEST(FormPlan, EveryHeadingIsAPageOfItsGroupAndOnlyKnownCodesCountAsModules) {
    QuestionnaireDocument doc;
    // Headings stand at indexes 0, 4 and 6, which makes three pages. Index 2 belongs to group "
    // 7", which has no heading, so it is on no page.
    doc.results = {{"  1", "  1", "g"}, {"  2", "  1", "a"}, {"  3", "  7", "e"},
                   {"  4", "  1", "x"}, {"  5", "  5", "g"}, {"  6", "  1", "p"},
                   {"  7", "  1", "g"}};
    const FormPlan plan = PlanClassicForm(doc);
    ASSERT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.pages[0].heading, 0u);
    // Entries are indexes into doc.results, in document order, and include the group's headings.
    // Index 3 is listed despite its unknown code; it merely adds no module.
    EXPECT_EQ(plan.pages[0].entries, (std::vector<std::size_t>{0, 1, 3, 5, 6}));
    EXPECT_TRUE(plan.pages[1].entries == std::vector<std::size_t>{4});
    EXPECT_EQ(plan.pages[2].entries, plan.pages[0].entries);
    // "  2" and "  6" on both pages of group "  1"; the unknown code and the headings have none.
    EXPECT_EQ(plan.modules, 4u);
    EXPECT_FALSE(plan.exceedsLimit());
}

TEST(FormPlan, RepeatedHeadingsMultiplyTheModulesUpToTheLimit) {
    // Each of the 50 pages repeats the 100 questions, giving 5000 modules. That is exactly the
    // limit, which is still allowed.
    const FormPlan atLimit = PlanClassicForm(RepeatedGroup(50, 100));
    EXPECT_EQ(atLimit.modules, kMaxFormModules);
    EXPECT_FALSE(atLimit.exceedsLimit());
    EXPECT_EQ(atLimit.pages.size(), 50u);
    // Every page holds the whole group, the last one as well as the first.
    EXPECT_EQ(atLimit.pages.front().entries.size(), 150u);
    EXPECT_EQ(atLimit.pages.back().entries, atLimit.pages.front().entries);

    // 300 pages of 300 questions are counted in full as 90000 rather than cut off at the limit.
    const FormPlan beyond = PlanClassicForm(RepeatedGroup(300, 300));
    EXPECT_EQ(beyond.modules, 90000u);
    EXPECT_TRUE(beyond.exceedsLimit());
}
