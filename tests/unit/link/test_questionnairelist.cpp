/*
 * Checks how an answer with a list of questionnaires becomes entries, and what is derived from
 * them. Reading either fails as a whole, when there is no list, or succeeds and leaves out single
 * entries that break the format. The entries keep the delivered order, and the answered ones are
 * sorted into a list of their own. Numbers stay as delivered, including leading blanks, so
 * comparisons have to include these.
 */
#include "link/questionnairelist.h"

#include <QFile>

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// For tests that expect success. The EXPECT does not stop the test, so a failed read hands back an
// empty list instead of touching a value that is not there.
QuestionnaireList read(const char* text) {
    const Result<QuestionnaireList> list =
        QuestionnaireList::Read(json::parse(text), QStringLiteral("unbekannt"));
    EXPECT_TRUE(list.isOk()) << text;
    return list.isOk() ? list.value() : QuestionnaireList();
}

QStringList numbers(const QList<QuestionnaireListEntry>& entries) {
    QStringList out;
    for (const QuestionnaireListEntry& entry : entries) {
        out << entry.lfdfragebogen;
    }
    return out;
}

}  // namespace

TEST(QuestionnaireList, FixtureListKeepsNumbersAsDeliveredAndReadsTheDate) {
    // The directory macro has to be a string literal, as it is joined with the path when
    // compiling.
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/list.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Result<QuestionnaireList> list = QuestionnaireList::Read(
        json::parse(file.readAll().toStdString()), QStringLiteral("unbekannt"));
    ASSERT_TRUE(list.isOk());
    // Guards the access by index below.
    ASSERT_EQ(list->entries.size(), 3);
    const QuestionnaireListEntry& first = list->entries[0];
    EXPECT_TRUE(first.answers);
    EXPECT_EQ(first.anamDatum, QStringLiteral("14.01.2025"));
    EXPECT_EQ(first.date, QDate(2025, 1, 14));
    // The name joins number and title by " - " and keeps the blanks in front of the 2.
    EXPECT_EQ(list->entries[1].name(), QStringLiteral("  2 - Kieferorthopädischer Anamnesebogen"));
    EXPECT_FALSE(list->entries[1].answers);
    EXPECT_FALSE(list->entries[2].answers);
    EXPECT_TRUE(list->entries[2].anamDatum.isEmpty());
    // One answered entry is enough, though the other two have none.
    EXPECT_TRUE(list->Antwortvorhanden());
}

TEST(QuestionnaireList, EntriesThatBreakTheFormatAreSkippedAndTheRestKept) {
    // Of twelve entries three are kept. A number that is missing, blank or no numeral drops the
    // entry, and so does a missing title. A date that is present but unreadable drops it too:
    // "20181345" has no valid month, "201809" is too short and true is no text. A single blank,
    // however, counts as no answers, so 11 stays.
    const QuestionnaireList list = read(R"({"result": [
        {"lfdfragebogen": " 1", "bezeichnung": "gut", "antwortvorhanden": "20180923"},
        {"bezeichnung": "ohne Nummer"},
        {"lfdfragebogen": "  ", "bezeichnung": "leere Nummer"},
        {"lfdfragebogen": "x1", "bezeichnung": "keine Zahl"},
        {"lfdfragebogen": " 5"},
        {"lfdfragebogen": " 6", "bezeichnung": "kein Datum", "antwortvorhanden": "2018-09-23"},
        {"lfdfragebogen": " 7", "bezeichnung": "unmöglich", "antwortvorhanden": "20181345"},
        {"lfdfragebogen": " 8", "bezeichnung": "zu kurz", "antwortvorhanden": "201809"},
        {"lfdfragebogen": " 9", "bezeichnung": "kein Text", "antwortvorhanden": true},
        "kein Objekt",
        {"lfdfragebogen": 10, "bezeichnung": "Zahl", "antwortvorhanden": "20190211 10:15"},
        {"lfdfragebogen": "11", "bezeichnung": "Leerzeichen", "antwortvorhanden": " "}
    ]})");
    EXPECT_EQ(numbers(list.entries), QStringList({" 1", "10", "11"}));
    // The date 20180923 is turned into the German form for display; the time after 20190211 in the
    // next entry does not hinder reading its date.
    EXPECT_EQ(list.entries[0].anamDatum, QStringLiteral("23.09.2018"));
    EXPECT_EQ(list.entries[1].date, QDate(2019, 2, 11));
    EXPECT_FALSE(list.entries[2].answers);
    // What follows the date is kept as delivered: it tells one set of a day from another.
    EXPECT_EQ(list.entries[0].answersStamp, QStringLiteral("20180923"));
    EXPECT_EQ(list.entries[1].answersStamp, QStringLiteral("20190211 10:15"));
    EXPECT_TRUE(list.entries[2].answersStamp.isEmpty());
}

TEST(QuestionnaireList, AnsweredQuestionnairesComeNewestFirstAndTheFullListKeepsItsOrder) {
    const QuestionnaireList list = read(R"({"result": [
        {"lfdfragebogen": " 1", "bezeichnung": "a", "antwortvorhanden": "20170501"},
        {"lfdfragebogen": " 2", "bezeichnung": "b", "antwortvorhanden": ""},
        {"lfdfragebogen": " 3", "bezeichnung": "c", "antwortvorhanden": "20190211"},
        {"lfdfragebogen": " 4", "bezeichnung": "d"},
        {"lfdfragebogen": " 5", "bezeichnung": "e", "antwortvorhanden": "20180730"}
    ]})");
    // The unanswered entries 2 and 4 are missing only from the sorted list. By date it runs 2019,
    // 2018, 2017, hence 3, 5, 1.
    EXPECT_EQ(numbers(list.entries), QStringList({" 1", " 2", " 3", " 4", " 5"}));
    EXPECT_EQ(numbers(list.AnsweredNewestFirst()), QStringList({" 3", " 5", " 1"}));

    QuestionnaireListEntry older, newer;
    older.date = QDate(2017, 5, 1);
    newer.date = QDate(2019, 2, 11);
    // A negative result puts the first argument in front, so the newer date compares as smaller.
    // Equal dates give 0.
    EXPECT_LT(MyButtonComparer::Compare(newer, older), 0);
    EXPECT_GT(MyButtonComparer::Compare(older, newer), 0);
    EXPECT_EQ(MyButtonComparer::Compare(older, older), 0);
}

TEST(QuestionnaireList, ListWithoutEarlierAnswersOffersNoTakeOver) {
    // An empty antwortvorhanden and an absent one mean the same: the entry is valid but has no
    // answers.
    const QuestionnaireList list = read(R"({"result": [
        {"lfdfragebogen": " 1", "bezeichnung": "a", "antwortvorhanden": ""},
        {"lfdfragebogen": " 2", "bezeichnung": "b"}], "error": 0})");
    EXPECT_EQ(list.entries.size(), 2);
    EXPECT_FALSE(list.Antwortvorhanden());
    EXPECT_TRUE(list.AnsweredNewestFirst().isEmpty());
    // The error field may stand before or after the list; with 0 it does not disturb the reading.
    EXPECT_EQ(read(R"({"error": 0, "result": [{"lfdfragebogen": "1", "bezeichnung": "a"}]})")
                  .entries.size(),
              1);
}

TEST(QuestionnaireList, AnswerWithoutAListFailsWithTheGivenText) {
    // An error of 0 does not replace the list: without an array under result the read fails.
    for (const char* text : {R"({"error": 0})", R"({"result": {}, "error": 0})", "{}", "[]"}) {
        const Result<QuestionnaireList> list =
            QuestionnaireList::Read(json::parse(text), QStringLiteral("unbekannt"));
        EXPECT_FALSE(list.isOk()) << text;
        EXPECT_EQ(list.error(), QStringLiteral("unbekannt")) << text;
    }
}

TEST(QuestionnaireList, OnlyTheNumberTwoAsErrorMeansNoQuestionnairePrepared) {
    // Only the JSON number counts. The text "2" is not converted, and a missing error field or no
    // answer at all gives false, so such cases are not mistaken for an empty preparation.
    EXPECT_TRUE(QuestionnaireList::NoQuestionnairePrepared(json::parse(R"({"error": 2})")));
    EXPECT_FALSE(QuestionnaireList::NoQuestionnairePrepared(json::parse(R"({"error": "2"})")));
    EXPECT_FALSE(QuestionnaireList::NoQuestionnairePrepared(json::parse(R"({"error": 0})")));
    EXPECT_FALSE(QuestionnaireList::NoQuestionnairePrepared(json::parse(R"({"result": []})")));
    EXPECT_FALSE(QuestionnaireList::NoQuestionnairePrepared(std::nullopt));
}

TEST(QuestionnaireList, TakeOverQuestionNamesTheDate) {
    EXPECT_EQ(TakeOverQuestion(QStringLiteral("23.09.2018")),
              QStringLiteral("Möchten Sie die Antworten des letzten Anamnesebogens vom 23.09.2018 "
                             "übernehmen?"));
    // A second argument replaces the German default, and its %1 takes the date in the same way.
    EXPECT_EQ(TakeOverQuestion(QStringLiteral("23.09.2018"), QStringLiteral("Answers of %1?")),
              QStringLiteral("Answers of 23.09.2018?"));
}
