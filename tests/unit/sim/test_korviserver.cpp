/*
 * Drives the simulated server with command texts and checks its JSON answers and error codes. A
 * test starts a session, logs in and passes the session id along with each further command; the
 * patients and questionnaires come from a SimDatabase opened on the fixture folder. The server
 * looks at the shared FaultSwitches while handling commands, so a test can switch on a delay or a
 * session loss between two calls. Json is the ordered variant, which keeps members in the order
 * written, and some checks depend on that order.
 */
#include "link/commandtexts.h"
#include "sim/korviserver.h"
#include "support/tempdir.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// The server is built for this number, and startsession must bring the same one.
const QString kClientNumber = QStringLiteral("93000001");

class KorviServerTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The database file lies in the temporary folder, so answers stored by one test do not
        // reach the next.
        auto opened = SimDatabase::open(path(QStringLiteral("sim.db")),
                                        QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires"));
        ASSERT_TRUE(opened.isOk()) << qPrintable(opened.error());
        db = std::move(opened).value();
        korvi = std::make_unique<KorviServer>(*db, kClientNumber, faults);
    }

    // Gives an empty string when the answer has no session id, so a caller can test for failure.
    QString startSession() {
        const Json answer = korvi->handle(CommandTexts::startSession(kClientNumber));
        return QString::fromStdString(answer.value("sessionid", std::string()));
    }

    QString loggedInSession() {
        const QString session = startSession();
        const Json login = korvi->handle(
            CommandTexts::login(session, QStringLiteral("empfang"), QStringLiteral("demo")));
        // This is EXPECT and not ASSERT because ASSERT needs a function returning void, and this
        // one returns the session.
        EXPECT_EQ(login["error"], 0);
        return session;
    }

    Json searchPat(const QString& session, const QString& surname, const QString& firstName,
                   int maxcount = 50, int offset = 0) {
        return korvi->handle(
            CommandTexts::searchPat(session, surname, firstName, maxcount, offset));
    }

    static QStringList numbers(const Json& answer) {
        QStringList list;
        // An answer without a result member counts as an empty list, so a failed search shows up
        // as missing numbers and not as an exception.
        for (const Json& hit : answer.value("result", Json::array())) {
            list << QString::fromStdString(hit["patnr"].get<std::string>());
        }
        return list;
    }

    // Returns a pointer into the given document, so the document must outlive it, or null when no
    // entry has that number. Numbers are compared as text with their padding: " 19" is found, "19"
    // is not the same key.
    static const Json* entry(const Json& document, const char* number) {
        for (const Json& e : document["result"]) {
            if (e["lfdfragebogenentry"] == number) {
                return &e;
            }
        }
        return nullptr;
    }

    // Declared before the server, which is given these switches and the database and is destroyed
    // before both.
    FaultSwitches faults;
    std::unique_ptr<SimDatabase> db;
    std::unique_ptr<KorviServer> korvi;
};

// Code 4 means the session exists but is not logged in, 5 that the session is unknown or empty,
// and 7 here that the command itself is unknown.
TEST_F(KorviServerTest, CommandsBeforeLoginAreRefusedAndUnknownSessionsAnswer5) {
    const QString session = startSession();
    ASSERT_FALSE(session.isEmpty());
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString())["error"], 4);
    EXPECT_EQ(korvi->handle(CommandTexts::searchFragebogen(session, QStringLiteral("1001"),
                                                           QStringLiteral(" 1")))["error"],
              4);
    EXPECT_EQ(
        searchPat(QStringLiteral("nosuchsession"), QStringLiteral("Müller"), QString())["error"],
        5);
    EXPECT_EQ(searchPat(QString(), QStringLiteral("Müller"), QString())["error"], 5);
    EXPECT_EQ(korvi->handle(QStringLiteral("unknowncommand?x=1"))["error"], 7);
}

TEST_F(KorviServerTest, PatientSearchByNameOrNumber) {
    const QString session = loggedInSession();
    struct Case {
        QString surname, firstName;
        QStringList expected;
    };
    // Names match by their beginning: "Schm" finds 1007 and 1008, and "h" as first name narrows
    // Müller to 1001. Digits in the surname field search by patient number, and a leading blank is
    // ignored. The expected order counts too, as Müller lists 1002 before 1001.
    const Case cases[] = {
        {QStringLiteral("Müller"), QString(), {"1002", "1001"}},
        {QStringLiteral("müller"), QStringLiteral("h"), {"1001"}},
        {QStringLiteral("SCHÄFER"), QString(), {"1003"}},
        {QStringLiteral("Bößmann"), QStringLiteral("Änne"), {"1004"}},
        {QStringLiteral("Schm"), QString(), {"1007", "1008"}},
        {QString(), QStringLiteral("Björn"), {"1009", "1017"}},
        {QStringLiteral(" Weiß"), QString(), {"1006"}},
        {QStringLiteral("1012"), QString(), {"1012"}},
    };
    for (const Case& c : cases) {
        const Json answer = searchPat(session, c.surname, c.firstName);
        EXPECT_EQ(answer["error"], 0) << qPrintable(c.surname);
        EXPECT_EQ(numbers(answer), c.expected) << qPrintable(c.surname + "," + c.firstName);
    }
    const Json hit = searchPat(session, QStringLiteral("Jäger"), QString())["result"][0];
    EXPECT_EQ(hit["patname"], "Jäger");
    EXPECT_EQ(hit["patvorname"], "Paul");
    EXPECT_EQ(hit["gebdatum"], "02.05.2015");
}

TEST_F(KorviServerTest, PatientSearchIgnoresCaseAndSpeltOutUmlauts) {
    const QString session = loggedInSession();
    struct Case {
        QString surname, firstName;
        QStringList expected;
    };
    // "ue" stands for "ü" and "ss" for "ß", also in a beginning such as "Mue" and in the mixed
    // spelling "Boeßmann".
    const Case cases[] = {
        {QStringLiteral("Mueller"), QString(), {"1002", "1001"}},
        {QStringLiteral("MÜLLER"), QStringLiteral("hans"), {"1001"}},
        {QStringLiteral("Mue"), QStringLiteral("E"), {"1002"}},
        {QStringLiteral("Schaefer"), QStringLiteral("Juergen"), {"1003"}},
        {QStringLiteral("Boeßmann"), QStringLiteral("Änne"), {"1004"}},
        {QStringLiteral("Weiss"), QString(), {"1006"}},
        {QStringLiteral("krueger"), QString(), {"1010"}},
        {QStringLiteral(" 1003 "), QString(), {"1003"}},
    };
    for (const Case& c : cases) {
        const Json answer = searchPat(session, c.surname, c.firstName);
        EXPECT_EQ(numbers(answer), c.expected) << qPrintable(c.surname + "," + c.firstName);
    }
    // A plain "u" does not stand for "ü", so nobody is found and the code is 2.
    EXPECT_EQ(searchPat(session, QStringLiteral("Muller"), QString())["error"], 2);
}

TEST_F(KorviServerTest, CommonNameHasMoreHitsThanOneSearchReturns) {
    const QString session = loggedInSession();
    const Json capped = searchPat(session, QStringLiteral("Meyer"), QString(), 50);
    EXPECT_EQ(capped["error"], 0);
    EXPECT_EQ(capped["result"].size(), 50u);
    // A higher limit returns more hits, so the 50 above came from the limit and not from the stock
    // of patients.
    EXPECT_GT(searchPat(session, QStringLiteral("Meyer"), QString(), 500)["result"].size(), 50u);
}

TEST_F(KorviServerTest, CommandDelayIsNotedForTheCommandItNames) {
    const QString session = loggedInSession();
    // The general delay applies to each command, the other only to the one named. The first take
    // after searchfragebogen therefore gives 10 + 900 = 910. Taking uses up the extra part, so the
    // next take gives 10 again.
    ASSERT_TRUE(faults.apply(Json{{"delayMs", 10}, {"commandDelay", {{"searchfragebogen", 900}}}}));
    korvi->handle(
        CommandTexts::searchFragebogen(session, QStringLiteral("1002"), QStringLiteral(" 1")));
    EXPECT_EQ(faults.takeDelayMs(), 910);
    EXPECT_EQ(faults.takeDelayMs(), 10);
    searchPat(session, QStringLiteral("Meyer"), QString());
    EXPECT_EQ(faults.takeDelayMs(), 10);
}

TEST_F(KorviServerTest, PatientSearchErrorsAndPaging) {
    const QString session = loggedInSession();
    EXPECT_EQ(searchPat(session, QStringLiteral("Niemand"), QString())["error"], 2);
    EXPECT_EQ(searchPat(session, QStringLiteral("4711"), QString())["error"], 2);
    // Code 1 marks unusable input, here no name at all and then a limit of 0, while 2 means that a
    // valid search found nobody.
    EXPECT_EQ(searchPat(session, QString(), QString())["error"], 1);
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString(), 0)["error"], 1);
    // Offset 1 skips the first hit for "S", and the limit of 2 then gives the next two.
    EXPECT_EQ(numbers(searchPat(session, QStringLiteral("S"), QString(), 2, 1)),
              (QStringList{"1007", "1008"}));
    // Müller has two hits, so offset 2 lies just past the end and answers like a search without
    // hits.
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString(), 50, 2)["error"], 2);
}

TEST_F(KorviServerTest, QuestionnaireListPerPatientAndTenant) {
    const QString session = loggedInSession();
    const Json list = korvi->handle(
        CommandTexts::searchFragebogen(session, QStringLiteral("1001"), QStringLiteral(" 1")));
    ASSERT_EQ(list["error"], 0);
    // The list is taken as the first member without naming its key, so it must stay ahead of the
    // error code in the ordered answer.
    ASSERT_TRUE(list.begin()->is_array());
    const Json& entries = *list.begin();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["lfdfragebogen"], " 1");
    EXPECT_EQ(entries[0]["bezeichnung"], "Anamnesebogen Erwachsene");
    // The time stamp tells that answers are already stored for this questionnaire; an empty text
    // means none.
    EXPECT_EQ(entries[0]["antwortvorhanden"], "20250114093000");
    EXPECT_EQ(entries[1]["antwortvorhanden"], "");

    const auto code = [&](const char* patnr, const char* mdid) {
        return korvi->handle(CommandTexts::searchFragebogen(session, QString::fromUtf8(patnr),
                                                            QString::fromUtf8(mdid)))["error"];
    };
    // Patient 1019 has no questionnaire to list and gives 2. The unknown patient 4711 and the
    // tenant " 5" give 7, and a missing patient number gives 1. Tenant numbers are padded to two
    // characters, hence " 1" beside "12".
    EXPECT_EQ(code("1019", " 1"), 2);
    EXPECT_EQ(code("4711", " 1"), 7);
    EXPECT_EQ(code("1001", " 5"), 7);
    EXPECT_EQ(code("", " 1"), 1);
    EXPECT_EQ(code("1004", "12"), 0);
}

TEST_F(KorviServerTest, DocumentCarriesMasterDataEarlierAnswersAndPracticeTexts) {
    const QString session = loggedInSession();
    const Json document = korvi->handle(CommandTexts::getFragebogenData(
        session, QStringLiteral("1001"), QStringLiteral(" 1"), QStringLiteral(" 1")));
    // In this document the error code comes first, unlike in the questionnaire list.
    ASSERT_EQ(document.begin().key(), "error");
    EXPECT_EQ(document["error"], 0);
    EXPECT_EQ(document["result"].size(), 79u);
    EXPECT_EQ(document["threestate"], "j");
    EXPECT_TRUE(document["einleitung"].get<std::string>().starts_with("Liebe Patientin"));
    EXPECT_TRUE(document["briefkopf"].get<std::string>().starts_with("Zahnarztpraxis Dr. Lindner"));
    EXPECT_FALSE(document["logo"].get<std::string>().empty());
    ASSERT_NE(entry(document, "941"), nullptr);
    EXPECT_EQ((*entry(document, "941"))["antwort"], "Müller");
    EXPECT_EQ((*entry(document, "942"))["antwort"], "Hans");
    EXPECT_EQ((*entry(document, "947"))["antwort"], "19650412");
    EXPECT_EQ((*entry(document, " 19"))["antwort"], "Penicillin");
    EXPECT_EQ((*entry(document, "937"))["antwort"], "0170 1234567");
    EXPECT_EQ((*entry(document, " 56"))["antwort"], "");
    // Entry "b" has no answer member at all, which differs from " 56" above, whose answer is
    // present but empty.
    EXPECT_FALSE(entry(document, "b")->contains("antwort"));

    const Json other = korvi->handle(CommandTexts::getFragebogenData(
        session, QStringLiteral("1004"), QStringLiteral("  2"), QStringLiteral("12")));
    EXPECT_EQ(other["error"], 0);
    // Without a logo the member is left out and not sent as empty text.
    EXPECT_FALSE(other.contains("logo"));
    // The same entry number holds a different answer here, since answers belong to a patient and
    // questionnaire, not to the number alone.
    EXPECT_EQ((*entry(other, " 19"))["antwort"], "Grundschule am Park");

    const Json notPrepared = korvi->handle(CommandTexts::getFragebogenData(
        session, QStringLiteral("1019"), QStringLiteral(" 1"), QStringLiteral(" 1")));
    EXPECT_EQ(notPrepared["error"], 7);
}

TEST_F(KorviServerTest, ReceivedAnswersAreStoredAndComeBackNextTime) {
    const QString session = loggedInSession();
    Json payload;
    payload["sessionid"] = session.toStdString();
    payload["patnr"] = "1002";
    payload["fragebogenart"] = "a";
    payload["lfdfragebogen"] = " 1";
    payload["unterschrift"] = "iVBORw0KGgo=";
    // The quotes, backslash, percent and ampersand must survive both the JSON and the command text
    // around it. The last entry has no answer and must still be accepted.
    payload["data"] = Json::array(
        {{{"lfdfragebogenentry", "  1"}, {"antwort", "j"}},
         {{"lfdfragebogenentry", " 37"}, {"antwort", "Praxis \"Am Markt\" \\ 50% & mehr"}},
         {{"lfdfragebogenentry", "  2"}}});
    payload["mdid"] = " 1";
    // Indented output puts line breaks into the command, which the server must accept.
    const Json sent =
        korvi->handle(CommandTexts::setFragebogenData(QString::fromStdString(payload.dump(2))));
    EXPECT_EQ(sent["error"], 0);

    const Json list = korvi->handle(
        CommandTexts::searchFragebogen(session, QStringLiteral("1002"), QStringLiteral(" 1")));
    // The date and time of the set just stored, so that it is told apart from one of earlier
    // the same day.
    const QString stamp =
        QString::fromStdString((*list.begin())[0]["antwortvorhanden"].get<std::string>());
    QDateTime stored = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    // The parsed value starts out as local time. setTimeZone() keeps the digits and only declares
    // them to be UTC, so the comparison with the current UTC time is right in any zone.
    stored.setTimeZone(QTimeZone::utc());
    ASSERT_TRUE(stored.isValid()) << stamp.toStdString();
    // Allows a minute either way for the time between storing and checking.
    EXPECT_LE(std::abs(stored.secsTo(QDateTime::currentDateTimeUtc())), 60);
    const Json document = korvi->handle(CommandTexts::getFragebogenData(
        session, QStringLiteral("1002"), QStringLiteral(" 1"), QStringLiteral(" 1")));
    EXPECT_EQ((*entry(document, "  1"))["antwort"], "j");
    EXPECT_EQ((*entry(document, " 37"))["antwort"], "Praxis \"Am Markt\" \\ 50% & mehr");
}

TEST_F(KorviServerTest, FaultyAnswerPayloadsAreRefused) {
    const QString session = loggedInSession();
    // A complete, acceptable payload. Each case replaces one member, so the code can be put down
    // to that member alone.
    const Json good = {{"sessionid", session.toStdString()},
                       {"patnr", "1002"},
                       {"fragebogenart", "a"},
                       {"lfdfragebogen", " 1"},
                       {"data", Json::array()},
                       {"mdid", " 1"}};
    const auto send = [&](const Json& payload) {
        return korvi->handle(
            CommandTexts::setFragebogenData(QString::fromStdString(payload.dump())));
    };
    struct Case {
        const char* member;
        Json value;
        int code;
    };
    // Types are checked as well as content: the number 1002 is refused where the text "1002" is
    // accepted. An answer without its entry number also gives 1, an unknown patient or
    // questionnaire pairing 7, and a foreign session 5.
    const Case cases[] = {
        {"patnr", "", 1},          {"patnr", 1002, 1},
        {"data", "none", 1},       {"data", Json::array({{{"antwort", "j"}}}), 1},
        {"patnr", "1019", 7},      {"lfdfragebogen", " 9", 7},
        {"sessionid", "other", 5},
    };
    for (const Case& c : cases) {
        Json payload = good;
        payload[c.member] = c.value;
        EXPECT_EQ(send(payload)["error"], c.code) << c.member << " " << c.value.dump();
    }
    EXPECT_EQ(korvi->handle(QStringLiteral("setfragebogendata?{not json"))["error"], 1);
    // The unchanged payload succeeds, even with no answers in it, which also shows that the
    // refusals before it left the session usable.
    EXPECT_EQ(send(good)["error"], 0);
}

TEST_F(KorviServerTest, SessionFaultEndsTheSessionAfterTheGivenCommands) {
    const QString session = loggedInSession();
    // With "after" at 1, one more command succeeds. The next answers 6 and ends the session, so
    // the one after that finds no session and answers 5. A new login then works, as the fault has
    // been used up.
    ASSERT_TRUE(faults.apply(Json{{"session", "expired"}, {"after", 1}}));
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString())["error"], 0);
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString())["error"], 6);
    EXPECT_EQ(searchPat(session, QStringLiteral("Müller"), QString())["error"], 5);
    EXPECT_EQ(searchPat(loggedInSession(), QStringLiteral("Müller"), QString())["error"], 0);
}

TEST_F(KorviServerTest, IdleSessionExpires) {
    // The limit of -1 makes even no idle time too long, so the session has expired by the very
    // next command and the test need not wait.
    KorviServer impatient(*db, kClientNumber, faults, -1);
    const Json started = impatient.handle(CommandTexts::startSession(kClientNumber));
    const QString session = QString::fromStdString(started["sessionid"].get<std::string>());
    EXPECT_EQ(impatient.handle(CommandTexts::login(session, QStringLiteral("empfang"),
                                                   QStringLiteral("demo")))["error"],
              6);
}

TEST_F(KorviServerTest, StartSessionChecksTheClientNumber) {
    // A wrong client number gives 3 and an empty one 1.
    EXPECT_EQ(korvi->handle(CommandTexts::startSession(QStringLiteral("92000001")))["error"], 3);
    EXPECT_EQ(korvi->handle(QStringLiteral("startsession?tdnumber="))["error"], 1);
    // A refused start must not leave a session behind.
    EXPECT_EQ(korvi->openSessions(), 0);
}

}  // namespace
