// practice-sim's fault switches, seen from the network like the app sees them.
#include "link/commandenvelope.h"
#include "link/commandtexts.h"
#include "sim/simprocess.h"
#include "test_sim_client.h"

#include <QFile>
#include <QNetworkReply>
#include <QSslSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kClientNumber = QStringLiteral("93000001");
const QString kPush = QStringLiteral("Messaging/DirectConnectionService/pushRequest");
const QString kLookup = QStringLiteral("Security/ParticipantService/getParticipant");

using Json = nlohmann::ordered_json;

// With exceptions turned off, a malformed body gives a discarded value instead of throwing.
// contains() is false on such a value, so a test fails at its own expectation, where the body can
// be printed.
Json parse(const QByteArray& body) {
    return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
}

// The full form that completes an authentication challenge. A form with only app_id and locale is
// answered 400 in the test of the original command below, so a field dropped here can turn a
// success into that refusal.
QByteArray authForm() {
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("app_id"), QStringLiteral("korvi.online"));
    form.addQueryItem(QStringLiteral("app_version"), QStringLiteral("1.0"));
    form.addQueryItem(QStringLiteral("app_platform"), QStringLiteral("iOS"));
    form.addQueryItem(QStringLiteral("locale"), QStringLiteral("de_DE"));
    form.addQueryItem(QStringLiteral("device_id"), QString());
    return form.toString(QUrl::FullyEncoded).toUtf8();
}

class SimFaults : public ::testing::Test {
protected:
    // Extra arguments go to the sim's command line, so a fault given here is already active for
    // the first request. The client is made after the start because it needs the sim's base URL;
    // when the start fails, app stays null.
    void start(const QStringList& arguments = {}) {
        ASSERT_TRUE(sim.start(arguments)) << qPrintable(sim.errorText());
        app = std::make_unique<SimTestClient>(sim.baseUrl(), SimProcess::caFile());
    }
    void control(const char* json) {
        const Result<QByteArray> answer = sim.control(QByteArray(json));
        ASSERT_TRUE(answer.isOk()) << qPrintable(answer.error());
    }
    // The count comes from the control answer and not from a push, so a test can read it between
    // two app requests without sending a command of its own.
    int openSessions() { return parse(sim.control().value())["sessions"].get<int>(); }

    SimProcess sim;
    // Declared after sim and therefore destroyed before it: the client is gone by the time the
    // process object is torn down.
    std::unique_ptr<SimTestClient> app;
};

TEST_F(SimFaults, PlatformTimeoutAnswersTheErrorObjectOnceThenWorksAgain) {
    start();
    ASSERT_TRUE(app->lookup(kClientNumber));
    // The lookup has to come first, because the envelope needs its session key. The fault is then
    // limited to one push: the first startsession uses it up and the second, at the end of the
    // test, is answered normally.
    control(R"({"fault":"timeout","on":"push","times":1})");
    // Posted by hand instead of through command(): the error object is plain JSON, and command()
    // would only report that the answer did not open.
    const auto reply = app->post(kPush, app->envelope(CommandTexts::startSession(kClientNumber)));
    const nlohmann::ordered_json answer = parse(reply.body);
    EXPECT_EQ(answer["error"]["type"],
              "com.halvo.tandor.information.contract.PushNotificationException");
    EXPECT_EQ(answer["error"]["message"], "java.util.concurrent.TimeoutException");
    // The timed-out command must leave no session behind, otherwise the app's next attempt would
    // add a second one.
    EXPECT_EQ(openSessions(), 0);
    EXPECT_TRUE(app->command(CommandTexts::startSession(kClientNumber)).has_value());
}

// This drop has no count, so the test ends it through control before the lookup. That request is
// answered while the fault is on, which shows that control is not subject to the drop.
TEST_F(SimFaults, DroppedConnectionGivesNoAnswerAtAll) {
    start({QStringLiteral("--fault"), QStringLiteral("drop")});
    const auto dropped = app->post(kLookup, CommandTexts::participantLookupBody(kClientNumber));
    EXPECT_FALSE(dropped.transferred);
    EXPECT_FALSE(dropped.networkError.isEmpty());
    control(R"({"fault":"none"})");
    EXPECT_TRUE(app->lookup(kClientNumber));
}

// Pins down how many connections one post costs. Four drops are set: were the client to send fewer
// times, the control answer would still name the fault; were it to send a fifth time, that request
// would be answered and transferred would be true.
TEST_F(SimFaults, OneDroppedRequestTakesFourDropsBecauseTheClientResends) {
    start({QStringLiteral("--fault"), QStringLiteral("drop"), QStringLiteral("--fault-times"),
           QStringLiteral("4")});
    EXPECT_FALSE(
        app->post(kLookup, CommandTexts::participantLookupBody(kClientNumber)).transferred);
    EXPECT_EQ(parse(sim.control().value())["fault"], "none");
    EXPECT_TRUE(app->lookup(kClientNumber));
}

TEST_F(SimFaults, CorruptPayloadDoesNotOpen) {
    start();
    ASSERT_TRUE(app->lookup(kClientNumber));
    control(R"({"fault":"corrupt","on":"push"})");
    const auto reply = app->post(kPush, app->envelope(CommandTexts::startSession(kClientNumber)));
    const nlohmann::ordered_json answer = parse(reply.body);
    // The data member must still be there. Without this check an answer of quite another form
    // would also fail to open, and the test would pass for the wrong reason.
    ASSERT_TRUE(answer.contains("data")) << reply.body.toStdString();
    EXPECT_FALSE(CommandEnvelope::openResponse(reply.body, app->sessionKey()).has_value());
    control(R"({"fault":"none"})");
    // No new lookup is made, so this also shows that the key agreed before the fault still works
    // after a corrupted answer.
    EXPECT_TRUE(app->command(CommandTexts::startSession(kClientNumber)).has_value());
}

TEST_F(SimFaults, CorruptLookupGivesAKeyThatCannotBeAgreedWith) {
    start({QStringLiteral("--fault"), QStringLiteral("corrupt"), QStringLiteral("--fault-on"),
           QStringLiteral("lookup")});
    EXPECT_FALSE(app->lookup(kClientNumber));
}

// The 401 names an address in its header, and posting the form there gives the answer to the
// lookup itself, so the app does not have to repeat its request. The last lookup passes without a
// form because the single challenge is spent.
TEST_F(SimFaults, AuthChallengeOfTheLookupAnswersTheLookupAfterTheForm) {
    start({QStringLiteral("--auth-challenge"), QStringLiteral("once")});
    const auto challenged = app->post(kLookup, CommandTexts::participantLookupBody(kClientNumber));
    EXPECT_EQ(challenged.status, 401);
    EXPECT_FALSE(parse(challenged.body).contains("id"));
    const QString address = QString::fromUtf8(challenged.header("Halvo-Auth-Required"));
    const auto authenticated = app->post(address, authForm(), "application/x-www-form-urlencoded");
    const Json answer = parse(authenticated.body);
    EXPECT_TRUE(answer.contains("id")) << authenticated.body.toStdString();
    EXPECT_TRUE(answer.contains("publicKey"));
    EXPECT_TRUE(app->lookup(kClientNumber)) << "the challenge came once";
}

TEST_F(SimFaults, AuthChallengeAnswersWithTheOriginalCommandAfterTheForm) {
    start();
    ASSERT_TRUE(app->lookup(kClientNumber));
    // Set only after the lookup; earlier, the one challenge would have met the lookup instead of
    // the command.
    control(R"({"auth":"once"})");
    const auto challenged =
        app->post(kPush, app->envelope(CommandTexts::startSession(kClientNumber)));
    const QString address = QString::fromUtf8(challenged.header("Halvo-Auth-Required"));
    ASSERT_TRUE(address.startsWith(sim.baseUrl() + QStringLiteral("/"))) << qPrintable(address);
    EXPECT_EQ(openSessions(), 0) << "the command waits for the authentication";

    // A form with missing fields is refused but does not use up the address: the complete form
    // posted next still gets the command's answer.
    const auto incomplete =
        app->post(address, "app_id=korvi.online&locale=de_DE", "application/x-www-form-urlencoded");
    EXPECT_EQ(incomplete.status, 400);
    const auto authenticated = app->post(address, authForm(), "application/x-www-form-urlencoded");
    // The reply to the form is the encrypted answer to the command that was held back, so it opens
    // with the session key agreed before the challenge.
    const auto answer = CommandEnvelope::openResponse(authenticated.body, app->sessionKey());
    ASSERT_TRUE(answer.has_value()) << authenticated.body.toStdString();
    EXPECT_TRUE(answer->contains("sessionid"));
    EXPECT_EQ(openSessions(), 1);
    // The address works once. Posting the same form again gives 403 and the count stays at 1, so
    // the held command cannot be run a second time.
    const auto reused = app->post(address, authForm(), "application/x-www-form-urlencoded");
    EXPECT_EQ(reused.status, 403);
    EXPECT_EQ(openSessions(), 1);
}

// With a limit of 1, startsession and login get through and the search after them is answered with
// code 6. The answer still opens: expiry is a result code inside the encrypted reply, not a
// transport failure. A new start and login then succeed, which is the app's way back.
TEST_F(SimFaults, SessionExpiresAfterTheGivenCommands) {
    start({QStringLiteral("--session-fault"), QStringLiteral("expired"),
           QStringLiteral("--session-after"), QStringLiteral("1")});
    const QString session =
        app->startLoggedInSession(kClientNumber, QStringLiteral("empfang"), QStringLiteral("demo"));
    ASSERT_FALSE(session.isEmpty());
    const auto expired =
        app->command(CommandTexts::searchPat(session, QStringLiteral("Müller"), QString(), 50, 0));
    ASSERT_TRUE(expired.has_value());
    EXPECT_EQ((*expired)["error"], 6);
    const QString fresh =
        app->startLoggedInSession(kClientNumber, QStringLiteral("empfang"), QStringLiteral("demo"));
    EXPECT_FALSE(fresh.isEmpty());
}

TEST_F(SimFaults, ControlRefusesBadBodiesAndUnknownPathsAnswer404) {
    start();
    EXPECT_FALSE(sim.control("{\"fault\":\"everything\"}").isOk());
    EXPECT_FALSE(sim.control("not json").isOk());
    EXPECT_EQ(app->post(QStringLiteral("Security/Other"), "[]").status, 404);
}

// GET /_control over TLS from the given loopback source address; gives the status line.
QByteArray controlStatusFrom(const SimProcess& sim, const QHostAddress& source) {
    // A bare socket is used because the test has to choose the source address. Each early return
    // gives a text that no status line equals, so the failed comparison prints the step that went
    // wrong.
    QSslSocket socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(SimProcess::caFile()));
    socket.setSslConfiguration(tls);
    // Binding must come before connecting, since it fixes the address the sim sees as the peer.
    if (!socket.bind(source)) {
        return "bind failed";
    }
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), sim.port());
    if (!socket.waitForEncrypted(30000)) {
        return "no TLS: " + socket.errorString().toUtf8();
    }
    socket.write("GET /_control HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The status line may arrive in pieces, so reading goes on until the first line end, or until
    // 30 seconds pass without data or the connection ends.
    while (!answer.contains("\r\n") && socket.waitForReadyRead(30000)) {
        answer += socket.readAll();
    }
    return answer.left(answer.indexOf("\r\n"));
}

TEST_F(SimFaults, ControlAnswersOnlyRequestsFrom127001) {
    start();
    EXPECT_EQ(controlStatusFrom(sim, QHostAddress(QStringLiteral("127.0.0.1"))), "HTTP/1.1 200 OK");
    EXPECT_EQ(controlStatusFrom(sim, QHostAddress(QStringLiteral("127.0.0.2"))),
              "HTTP/1.1 403 Forbidden");
}

TEST(SimTls, CertificatesOfTheFaultModesFailTheDemoTrust) {
    for (const char* mode : {"other-ca", "wrong-host"}) {
        SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--tls"), QString::fromLatin1(mode)}))
            << qPrintable(sim.errorText());
        SimTestClient trustingDemo(sim.baseUrl(), SimProcess::caFile());
        const auto refused =
            trustingDemo.post(kLookup, CommandTexts::participantLookupBody(kClientNumber));
        EXPECT_FALSE(refused.transferred) << mode;
        EXPECT_FALSE(refused.networkError.isEmpty()) << mode;
    }
    // The counter-check: a client that trusts the other CA gets its lookup answered by the same
    // mode, so the refusal above comes from the trust and not from a sim that fails to serve.
    SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--tls"), QStringLiteral("other-ca")}));
    SimTestClient trustingOther(sim.baseUrl(), SimProcess::otherCaFile());
    EXPECT_TRUE(trustingOther.lookup(kClientNumber));
}

// One bad value for each of three options; 70000 lies above 65535, the highest port. start() must
// report false and leave a text with "error:" instead of running with a default.
TEST(SimProcessStart, WrongOptionsFailWithAMessage) {
    for (const char* option : {"--fault=explode", "--tls=none", "--port=70000"}) {
        SimProcess sim;
        EXPECT_FALSE(sim.start({QString::fromLatin1(option)})) << option;
        EXPECT_TRUE(sim.errorText().contains(QStringLiteral("error:"))) << option;
    }
}

}  // namespace
