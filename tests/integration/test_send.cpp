#include "link/answersending.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/session.h"
#include "sim/simdatabase.h"
#include "support/linkstateaccess.h"
#include "test_link_driver.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

namespace {

const QString kLogout = QStringLiteral("Erfolgreich versendet, Sie werden nun ausgeloggt.");
constexpr qint64 kSeededSubmissions = 6;

// The payload as the form builder makes it, for the demo patient's first questionnaire.
nlohmann::ordered_json Payload() {
    return {{"sessionid", "veraltet"},
            {"patnr", "1001"},
            {"fragebogenart", "a"},
            {"lfdfragebogen", "1"},
            {"data",
             {{{"lfdfragebogenentry", "  1"}, {"antwort", "j"}},
              {{"lfdfragebogenentry", " 19"}, {"antwort", "Penicillin \"stark\""}},
              {{"lfdfragebogenentry", "  8"}}}}};
}

class SendAgainstSim : public LinkAgainstSim {
protected:
    void logIn() {
        openSession();
        dropDown.setCurrentIndex(0);
        link->Login().RememberLogin("empfang", "demo");
        link->DoLogin("empfang", "demo");
        ASSERT_TRUE(runUntil([this] { return link->Login().GetLoggedIn(); }))
            << overlay.lastText().toStdString();
    }

    bool send() { return link->SendPatAnamnesebogenAnswer("1001", "1", Payload()); }

    bool idle() const { return !LinkStateAccess::of(*link).bAlreadyCallingEService; }

    // What the sim stored and which sends reached it since the last mark, read from its
    // database (which outlives a restart of the sim).
    struct Record {
        QList<SubmissionRow> submissions;
        QList<SendAttemptRow> attempts;
    };
    void mark() {
        const Record all = record();
        seenSubmission = all.submissions.isEmpty() ? seenSubmission : all.submissions.last().id;
        seenAttempt = all.attempts.isEmpty() ? seenAttempt : all.attempts.last().id;
    }
    Record record() {
        auto db = SimDatabase::open(sim.databasePath(), QString());
        EXPECT_TRUE(db.isOk()) << db.error().toStdString();
        Record read;
        if (!db) {
            return read;
        }
        for (const SubmissionRow& row : db.value()->submissions()) {
            if (row.id > seenSubmission) {
                read.submissions.append(row);
            }
        }
        for (const SendAttemptRow& row : db.value()->sendAttempts()) {
            if (row.id > seenAttempt) {
                read.attempts.append(row);
            }
        }
        return read;
    }

    qint64 seenSubmission = kSeededSubmissions;
    qint64 seenAttempt = 0;
};

}  // namespace

TEST_F(SendAgainstSim, TheAnswersArriveWithTheTenantAsIndentedJsonAndTheLinkLogsOut) {
    overlay.allowAny();
    startSim();
    logIn();
    QSignalSpy sent(link.get(), &ESConnect::answersSent);
    ASSERT_TRUE(send());
    ASSERT_TRUE(runUntil([&] { return sent.count() == 1; })) << overlay.lastText().toStdString();
    EXPECT_EQ(overlay.currentText(), kLogout);

    const Record stored = record();
    ASSERT_EQ(stored.submissions.size(), 1);
    const SubmissionRow& row = stored.submissions.first();
    EXPECT_EQ(row.mdid, 1);
    EXPECT_EQ(row.patnr, 1001);
    EXPECT_EQ(row.answers, 3);
    EXPECT_FALSE(row.signature.has_value());
    EXPECT_TRUE(row.payload.contains(
        QStringLiteral("\n    \"mdid\": \"%1\"\n").arg(link->Login().GetMdid())))
        << row.payload.toStdString();
    const auto payload = nlohmann::ordered_json::parse(row.payload.toStdString());
    EXPECT_EQ(payload["sessionid"], link->Session().GetSessionID().toStdString());
    EXPECT_EQ(payload["data"][1]["antwort"], "Penicillin \"stark\"");
    ASSERT_EQ(stored.attempts.size(), 1);
    EXPECT_EQ(stored.attempts[0].fault, "none");
    EXPECT_EQ(stored.attempts[0].submission, row.id);

    // Two seconds on, the login is gone and the overlay closed; the session stays.
    ASSERT_TRUE(runUntil([this] { return !overlay.IsOpen(); }));
    EXPECT_FALSE(link->Login().GetLoggedIn());
    EXPECT_TRUE(link->KorviSessionOK());
}

TEST_F(SendAgainstSim, UnderEachSendFaultTheFailureIsShownAndTheSendByHandIsStored) {
    const struct {
        const char* fault;
        QString shown;
        int storedByFirst;            // sets of answers the failed attempt left at the practice
        std::optional<int> answered;  // the code the practice server gave the failed attempt
    } cases[] = {
        {"drop-before", germanMessage("noConnection"), 0, std::nullopt},
        {"drop-after", germanMessage("noConnection"), 1, 0},
        {"timeout", germanMessage("timeOut"), 0, std::nullopt},
        {"error4", germanMessage("korvias_LoginWrong"), 0, 4},
        {"error5", germanMessage("connectionError"), 0, 5},
        {"error6", germanMessage("connectionError"), 0, 6},
    };
    overlay.allowAny();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        restartSim({"--send-fault", c.fault});
        logIn();
        mark();
        QSignalSpy sent(link.get(), &ESConnect::answersSent);
        ASSERT_TRUE(send());
        ASSERT_TRUE(runUntil([&] { return idle() && overlayShows(c.shown); }))
            << overlay.lastText().toStdString();
        EXPECT_EQ(sent.count(), 0);
        // Nothing is sent again until a person sends.
        loop.runFrames(30);
        EXPECT_EQ(record().submissions.size(), c.storedByFirst);

        // The message's button: OK, or for a lost session the start of a new one.
        ASSERT_TRUE(overlay.clickButton());
        ASSERT_TRUE(runUntil([this] { return idle() && link->KorviSessionOK(); }))
            << overlay.lastText().toStdString();
        ASSERT_TRUE(send());
        ASSERT_TRUE(runUntil([&] { return sent.count() == 1; }))
            << overlay.lastText().toStdString();

        const Record stored = record();
        ASSERT_EQ(stored.submissions.size(), c.storedByFirst + 1);
        // The sim's record: the failed attempt where it reached the practice, then the resend.
        ASSERT_EQ(stored.attempts.size(), 2);
        EXPECT_EQ(stored.attempts[0].fault, c.fault);
        EXPECT_EQ(stored.attempts[0].error, c.answered);
        EXPECT_EQ(stored.attempts[0].submission.has_value(), c.storedByFirst == 1);
        EXPECT_EQ(stored.attempts[1].fault, "none");
        EXPECT_EQ(stored.attempts[1].submission, stored.submissions.last().id);
    }
}

namespace {
class LostConfirmationAgainstSim : public SendAgainstSim {
protected:
    // The list and the questionnaire of the demo patient, as the selection loads them.
    void loadForm() {
        const PatData patient{"Muster", "Max", "19700101", "1001"};
        // Ends the listening with this load: a later load listens afresh.
        QObject listening;
        lfdfragebogen.clear();
        QObject::connect(link.get(), &ESConnect::questionnaireListArrived, &listening,
                         [this](const PatData&, const QuestionnaireList& list) {
                             if (!list.entries.isEmpty())
                                 lfdfragebogen = list.entries.first().lfdfragebogen;
                         });
        ASSERT_TRUE(link->GetAnamneseboegen(patient));
        ASSERT_TRUE(runUntil([this] { return idle() && !lfdfragebogen.isEmpty(); }))
            << overlay.lastText().toStdString();
        bool loaded = false;
        QObject::connect(link.get(), &ESConnect::questionnaireArrived, &listening,
                         [&loaded] { loaded = true; });
        ASSERT_TRUE(link->GetPatAnamnesebogen({patient, "Muster, Max", lfdfragebogen, false}));
        ASSERT_TRUE(runUntil([&] { return idle() && loaded; })) << overlay.lastText().toStdString();
        state().uiLoaded = true;
    }

    bool sendForm() {
        nlohmann::ordered_json payload = Payload();
        payload["lfdfragebogen"] = lfdfragebogen.toStdString();
        return link->SendPatAnamnesebogenAnswer("1001", lfdfragebogen, payload);
    }

    void resendAfterLostConfirmation(const QByteArray& fault, int transferTimeoutMs) {
        overlay.allowAny();
        startSim();
        logIn();
        loadForm();
        expectOneSetAfterLostConfirmation(fault, transferTimeoutMs);
    }
    void expectOneSetAfterLostConfirmation(const QByteArray& fault, int transferTimeoutMs);

    // A set of answers to the same questionnaire, stored by the practice a moment ago as if
    // the patient had been here earlier today; returns once the practice's clock has moved
    // on to the next second, so that a later set carries another time.
    void storeEarlierSetOfToday() {
        auto db = SimDatabase::open(sim.databasePath(), QString());
        ASSERT_TRUE(db.isOk()) << db.error().toStdString();
        ReceivedAnswers earlier;
        earlier.patnr = 1001;
        earlier.lfdfragebogen = lfdfragebogen.trimmed().toInt();
        earlier.mdid = 1;
        earlier.username = QStringLiteral("empfang");
        earlier.payload = QStringLiteral("{}");
        ASSERT_TRUE(db.value()->storeSubmission(earlier).isOk());
        const QString storedAt = db.value()->submissions().last().receivedAt;
        QElapsedTimer waited;
        waited.start();
        while (QDateTime::currentDateTimeUtc().toString(Qt::ISODate) == storedAt &&
               waited.elapsed() < 3000)
            QThread::msleep(20);
    }

    QString lfdfragebogen;
};
}  // namespace

// The practice stored the answers but its confirmation was lost: the send by hand asks the
// questionnaire list first and, seeing the new answers, counts as done without a second set.
void LostConfirmationAgainstSim::expectOneSetAfterLostConfirmation(const QByteArray& fault,
                                                                   int transferTimeoutMs) {
    mark();
    control(fault);
    link->Platform().Http().setTransferTimeout(transferTimeoutMs);
    QSignalSpy sent(link.get(), &ESConnect::answersSent);
    ASSERT_TRUE(sendForm());
    ASSERT_TRUE(runUntil([&] { return idle() && overlayShows(germanMessage("noConnection")); }))
        << overlay.lastText().toStdString();
    EXPECT_TRUE(link->Sending().SendCheckDue());
    ASSERT_EQ(record().submissions.size(), 1);
    control(R"({"reset":true})");
    link->Platform().Http().setTransferTimeout(HttpClient::kDefaultTransferTimeoutMs);
    ASSERT_TRUE(overlay.clickButton());

    ASSERT_TRUE(sendForm());
    ASSERT_TRUE(runUntil([&] { return sent.count() == 1; })) << overlay.lastText().toStdString();
    EXPECT_EQ(overlay.currentText(), kLogout);
    const Record stored = record();
    EXPECT_EQ(stored.submissions.size(), 1);
    ASSERT_EQ(stored.attempts.size(), 1) << "the answers were not sent a second time";
    ASSERT_TRUE(runUntil([this] { return !overlay.IsOpen(); }));
    EXPECT_FALSE(link->Sending().SendCheckDue());
}

TEST_F(LostConfirmationAgainstSim, AStoredSendWhoseConnectionDroppedIsNotStoredTwice) {
    resendAfterLostConfirmation(R"({"send":"drop-after"})", HttpClient::kDefaultTransferTimeoutMs);
}

TEST_F(LostConfirmationAgainstSim, AStoredSendSlowerThanTheTransferLimitIsNotStoredTwice) {
    resendAfterLostConfirmation(R"({"commandDelay":{"setfragebogendata":2500}})", 800);
}

// The patient answered the same questionnaire earlier today: the list's date alone would not
// tell that set from the lost one, its time does.
TEST_F(LostConfirmationAgainstSim, ALostConfirmationIsToldApartFromASetOfEarlierTheSameDay) {
    overlay.allowAny();
    startSim();
    logIn();
    loadForm();
    storeEarlierSetOfToday();
    loadForm();
    expectOneSetAfterLostConfirmation(R"({"send":"drop-after"})",
                                      HttpClient::kDefaultTransferTimeoutMs);
}

// A send that never reached the practice is sent again after the list showed no answers.
TEST_F(LostConfirmationAgainstSim, ASendLostBeforeThePracticeIsSentAgainAfterTheListCheck) {
    overlay.allowAny();
    startSim();
    logIn();
    loadForm();
    mark();
    // The platform's time-out: the practice may have been slow, so the list is asked.
    control(R"({"send":"timeout"})");
    QSignalSpy sent(link.get(), &ESConnect::answersSent);
    ASSERT_TRUE(sendForm());
    ASSERT_TRUE(runUntil([&] { return idle() && overlayShows(germanMessage("timeOut")); }))
        << overlay.lastText().toStdString();
    EXPECT_TRUE(link->Sending().SendCheckDue());
    EXPECT_TRUE(record().submissions.isEmpty());
    // Its button: a fresh lookup and session, then the send by hand logs in again first.
    ASSERT_TRUE(overlay.clickButton());
    ASSERT_TRUE(runUntil([this] { return idle() && link->KorviSessionOK(); }))
        << overlay.lastText().toStdString();
    ASSERT_TRUE(sendForm());
    ASSERT_TRUE(runUntil([&] { return sent.count() == 1; })) << overlay.lastText().toStdString();
    const Record stored = record();
    EXPECT_EQ(stored.submissions.size(), 1);
    ASSERT_EQ(stored.attempts.size(), 2);
    EXPECT_EQ(stored.attempts[0].fault, "timeout");
    EXPECT_EQ(stored.attempts[1].fault, "none");
}
