#include "link/earlieranswers.h"

#include <gtest/gtest.h>

namespace {

EarlierAnswers Read(const char* stamp) {
    QuestionnaireListEntry entry;
    entry.answersStamp = QString::fromLatin1(stamp).trimmed();
    entry.answers = !entry.answersStamp.isEmpty();
    entry.date = QDate::fromString(entry.answersStamp.left(8), QStringLiteral("yyyyMMdd"));
    return EarlierAnswers::Of(entry);
}

// Before a resend the list is asked whether the lost send arrived: the reading at the load of
// the form against the reading now, on 3 January 2027.
TEST(EarlierAnswers, ANewSetOfTodayIsToldByTheTimeWhereThePracticeGivesOne) {
    const QDate today(2027, 1, 3);
    const struct {
        const char* atLoad;
        const char* now;
        bool arrived;
    } cases[] = {
        // Date and time.
        {"", "20270103091502", true},
        {"20240611151000", "20270103091502", true},
        {"20270103081000", "20270103091502", true},
        {"20270103091502", "20270103091502", false},
        {"20270102235959", "20270102235959", false},
        {"20270103081000", "20270102235959", false},
        // The date alone, as many a practice gives it: a set of earlier today hides the new one.
        {"", "20270103", true},
        {"20240611", "20270103", true},
        {"20270103", "20270103", false},
        {"20270103081000", "20270103", false},
        {"20270102", "20270102", false},
        // No answers now.
        {"", "", false},
        {"20270103", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.now).NewSince(Read(c.atLoad), today), c.arrived)
            << "at load " << c.atLoad << ", now " << c.now;
    }
}

TEST(EarlierAnswers, AnEntryWithoutAnswersCarriesNeitherDateNorValue) {
    QuestionnaireListEntry entry;
    entry.date = QDate(2027, 1, 3);
    entry.answersStamp = QStringLiteral("20270103");
    const EarlierAnswers none = EarlierAnswers::Of(entry);
    EXPECT_FALSE(none.date.isValid());
    EXPECT_TRUE(none.stamp.isEmpty());
}

}  // namespace
