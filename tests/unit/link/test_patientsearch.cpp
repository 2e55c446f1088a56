/*
 * Follows a patient search from the typed text to what is displayed, using functions called on the
 * class and no link. The text is normalised, split into names and put into a command; the answer
 * becomes a list of hits, which is then cut to the number shown and turned into captions and a
 * note. Each test hands in its own values, so none depends on another. Failures come back as a
 * Result with the text the caller supplied.
 */
#include "link/patientsearch.h"

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

TEST(PatientSearch, TypedTextIsSplitIntoSurnameAndFirstName) {
    struct Case {
        const char* typed;
        const char* surname;
        const char* firstName;
    };
    // With a comma, the surname is what stands before the first one and the first name what
    // follows the last: "Müller, Hans, Peter" gives Müller and Peter. Without a comma the last
    // word is the surname and the first word the first name, so "Hans Peter Müller" loses Peter.
    // White space around the whole text goes, but a blank before the comma stays with the surname.
    // A single word, even a number, is a surname.
    const Case cases[] = {
        {"Müller, Hans", "Müller", "Hans"},
        {"Müller,Hans", "Müller", "Hans"},
        {"Müller,  Hans ", "Müller", "Hans"},
        {"Müller , Hans", "Müller ", "Hans"},
        {"Müller, Hans, Peter", "Müller", "Peter"},
        {"Hans Müller", "Müller", "Hans"},
        {"Hans Peter Müller", "Müller", "Hans"},
        {"Hans  Müller", "Müller", "Hans"},
        {" Müller", "Müller", ""},
        {"Müller ", "Müller", ""},
        {"\tMüller \n", "Müller", ""},
        {"Müller,", "Müller", ""},
        {"1001", "1001", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const PatientSearch::SearchName name = PatientSearch::SplitName(QString::fromUtf8(c.typed));
        EXPECT_EQ(name.surname, QString::fromUtf8(c.surname)) << c.typed;
        EXPECT_EQ(name.firstName, QString::fromUtf8(c.firstName)) << c.typed;
    }
}

TEST(PatientSearch, OnlyLowerCaseUmlautsAreSpeltOut) {
    // Only ä, ö and ü are replaced; ß and capital umlauts pass unchanged, so "Bößmann, Änne"
    // becomes "Boeßmann, Änne". Blanks at both ends are removed, which leaves nothing of a text
    // made of blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"Müller", "Mueller"}, {"Jäger", "Jaeger"},
        {"Böhm", "Boehm"},     {"Bößmann, Änne", "Boeßmann, Änne"},
        {"MÜLLER", "MÜLLER"},  {"Özdemir", "Özdemir"},
        {"Weiß", "Weiß"},      {"  Krüger ", "Krueger"},
        {"   ", ""},
    };
    for (const auto& [typed, sent] : cases) {
        EXPECT_EQ(PatientSearch::SearchText(QString::fromUtf8(typed)), QString::fromUtf8(sent))
            << typed;
    }
}

TEST(PatientSearch, CommandCarriesTheSplitNamesPercentEncoded) {
    // The command does the splitting itself and passes the limit on as maxcount, with the offset
    // at 0.
    EXPECT_EQ(PatientSearch::Command(QStringLiteral("S1"), QStringLiteral("Mueller, Hans"), 50),
              QStringLiteral("searchpat?sessionId=S1&patname=Mueller&patvorname=Hans&maxcount=50"
                             "&offset=0"));
    // Unencoded, the & would end patname and begin another parameter. With no first name the
    // parameter stays, but empty.
    EXPECT_EQ(PatientSearch::Command(QStringLiteral("S1"), QStringLiteral("A&B=C"), 7),
              QStringLiteral("searchpat?sessionId=S1&patname=A%26B%3DC&patvorname=&maxcount=7"
                             "&offset=0"));
}

TEST(PatientSearch, HitsAreReadInOrderTrimmedAndMalformedOnesSkipped) {
    // Three of six entries survive. The plain text, the entry without patnr and the one whose
    // patname is an array are skipped. A numeric patnr is accepted and becomes "1006", and a
    // missing date or a null first name only leaves that field empty.
    const json answer = json::parse(R"({"error": 0, "result": [
        {"patname": " Müller ", "patvorname": "Hans ", "gebdatum": "12.04.1965", "patnr": "1001"},
        "kein Objekt",
        {"patname": "Ohne", "patvorname": "Nummer", "gebdatum": ""},
        {"patname": ["kaputt"], "patnr": "1003"},
        {"patname": "Weiß", "patnr": 1006},
        {"patname": "Jäger", "patvorname": null, "gebdatum": "02.05.2015", "patnr": " 1012 "}
    ]})");
    const Result<QList<PatData>> hits =
        PatientSearch::ReadPatientSearchResults(answer, QStringLiteral("unbekannt"));
    ASSERT_TRUE(hits.isOk());
    // Stops the test here if the count is off, as the lines below index into the list.
    ASSERT_EQ(hits->size(), 3);
    const PatData& first = hits.value()[0];
    EXPECT_EQ(first.lastName, QStringLiteral("Müller"));
    EXPECT_EQ(first.firstName, QStringLiteral("Hans"));
    EXPECT_EQ(first.gebDat, QStringLiteral("12.04.1965"));
    EXPECT_EQ(first.id, QStringLiteral("1001"));
    EXPECT_EQ(hits.value()[1].id, QStringLiteral("1006"));
    // In a comparison QString() equals any empty text, so this does not tell a null string from an
    // empty one.
    EXPECT_EQ(hits.value()[1].gebDat, QString());
    EXPECT_EQ(hits.value()[2].id, QStringLiteral("1012"));
    EXPECT_EQ(hits.value()[2].firstName, QString());
}

TEST(PatientSearch, AnswerWithoutResultListFailsWithTheGivenText) {
    // A missing list, a result of the wrong type and an answer that is no object all end in the
    // same error.
    for (const char* text : {R"({"error": 0})", R"({"error": 0, "result": {}})", "[]", "null"}) {
        const Result<QList<PatData>> hits =
            PatientSearch::ReadPatientSearchResults(json::parse(text), QStringLiteral("unbekannt"));
        EXPECT_FALSE(hits.isOk()) << text;
        EXPECT_EQ(hits.error(), QStringLiteral("unbekannt")) << text;
    }
    // An empty list is a success with no hits, to be kept apart from an answer that has no list.
    const Result<QList<PatData>> none =
        PatientSearch::ReadPatientSearchResults(json::parse(R"({"result": []})"), QString("x"));
    ASSERT_TRUE(none.isOk());
    EXPECT_TRUE(none->isEmpty());
}

TEST(PatientSearch, ButtonNameAndCaptionLeaveOutMissingParts) {
    struct Case {
        PatData patient;
        const char* caption;
    };
    // Fields are surname, first name, birth date, number. A missing first name takes its comma
    // along, and a missing date takes the line break and the star along.
    const Case cases[] = {
        {{"Müller", "Hans", "12.04.1965", "1001"}, "1001 | Müller, Hans\n *12.04.1965"},
        {{"Müller", "", "12.04.1965", "1001"}, "1001 | Müller\n *12.04.1965"},
        {{"Müller", "Hans", "", "1001"}, "1001 | Müller, Hans"},
        {{"Müller", "", "", "1001"}, "1001 | Müller"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatientSearch::Caption(c.patient.id, PatientSearch::ButtonName(c.patient)),
                  QString::fromUtf8(c.caption));
    }
}

TEST(PatientSearch, TheIdentityLineNamesThePatientWithBirthDateAndNumber) {
    struct Case {
        PatData patient;
        const char* line;
    };
    // Parts are joined by a middle dot, and an empty part drops out with its separator. The words
    // "geb." and "Nr." sit in the patterns given by the caller, so they vanish with their value. A
    // first name alone stands without a comma.
    const Case cases[] = {
        {{"Meyer", "Anna", "12.03.1950", "1010"}, "Meyer, Anna · geb. 12.03.1950 · Nr. 1010"},
        {{"Meyer", "", "12.03.1950", "1010"}, "Meyer · geb. 12.03.1950 · Nr. 1010"},
        {{"", "Anna", "", "1010"}, "Anna · Nr. 1010"},
        {{"Meyer", "Anna", "", ""}, "Meyer, Anna"},
        {{"", "", "", "1010"}, "Nr. 1010"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatientSearch::Identity(c.patient, "geb. %1", "Nr. %1"),
                  QString::fromUtf8(c.line));
    }
}

TEST(PatientSearch, OneHitMoreThanShownTellsThatTheListIsCut) {
    // One more than the 50 shown is asked for; if it arrives, there are further hits, and no total
    // is needed to know that.
    EXPECT_EQ(PatientSearch::HitsToAskFor(50), 51);
    // Numbers run upwards from 1000, so the ids show which end of the list was cut.
    const auto hits = [](int count) {
        QList<PatData> list;
        for (int i = 0; i < count; ++i) {
            list.append({"Meyer", "Anna", "", QString::number(1000 + i)});
        }
        return list;
    };
    for (const int count : {0, 49, 50}) {
        // Not const, because KeepShown shortens the list it is given. Exactly 50 hits are no cut:
        // the list stays whole and the result is false.
        QList<PatData> list = hits(count);
        EXPECT_FALSE(PatientSearch::KeepShown(list, 50)) << count;
        EXPECT_EQ(list.size(), count);
    }
    QList<PatData> list = hits(51);
    EXPECT_TRUE(PatientSearch::KeepShown(list, 50));
    ASSERT_EQ(list.size(), 50);
    EXPECT_EQ(list.first().id, "1000");
    // Of 1000 to 1050 the last is dropped, leaving 1049 at the end.
    EXPECT_EQ(list.last().id, "1049");
}

TEST(PatientSearch, TheCapNoteGivesTheTotalWhereKnownAndMoreThanTheCapOtherwise) {
    // The cap replaces %1. The total replaces %2, or, when it is unknown, the second pattern
    // filled with the cap: "mehr als 50".
    const QString pattern = QString::fromUtf8("%1 von %2 Treffern – bitte die Suche verfeinern");
    EXPECT_EQ(PatientSearch::CapNote(50, 55, pattern, "mehr als %1"),
              QString::fromUtf8("50 von 55 Treffern – bitte die Suche verfeinern"));
    EXPECT_EQ(PatientSearch::CapNote(50, std::nullopt, pattern, "mehr als %1"),
              QString::fromUtf8("50 von mehr als 50 Treffern – bitte die Suche verfeinern"));
    // A total that cannot be right is not repeated.
    EXPECT_EQ(PatientSearch::CapNote(50, 12, pattern, "mehr als %1"),
              QString::fromUtf8("50 von mehr als 50 Treffern – bitte die Suche verfeinern"));
}
