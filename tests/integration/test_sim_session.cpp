// practice-sim's platform side and session commands, driven over HTTPS like the app does.
#include "link/commandtexts.h"
#include "sim/simprocess.h"
#include "test_sim_client.h"

#include <gtest/gtest.h>

namespace {

const QString kClientNumber = QStringLiteral("93000001");

// A body that is not JSON becomes a discarded value, on which contains() is false, so the
// assertion can print what really came.
nlohmann::ordered_json parse(const QByteArray& body) {
    return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
}

class SimSession : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body. Each test gets its own sim
    // process, so no session carries over from one to the next.
    void SetUp() override { ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText()); }

    // The client holds a QNetworkAccessManager, which can be neither copied nor moved. Returning
    // the temporary works only because C++17 builds it directly in the caller's variable; a named
    // local would not compile.
    SimTestClient client() { return SimTestClient(sim.baseUrl(), SimProcess::caFile()); }

    SimProcess sim;
};

TEST_F(SimSession, LookupOfTheClientNumberGivesParticipantAndUsableKey) {
    SimTestClient app = client();
    ASSERT_TRUE(app.lookup(kClientNumber));
    EXPECT_FALSE(app.participantId().isEmpty());
    EXPECT_EQ(app.sessionKey().size(), 32);
}

TEST_F(SimSession, LookupOfAnotherNumberAnswersParticipantNotFound) {
    SimTestClient app = client();
    // lookup() would only say false, so the request is posted by hand to see the error type.
    const auto reply = app.post(QStringLiteral("Security/ParticipantService/getParticipant"),
                                CommandTexts::participantLookupBody(QStringLiteral("93000002")));
    const nlohmann::ordered_json answer = parse(reply.body);
    ASSERT_TRUE(answer.contains("error")) << reply.body.toStdString();
    EXPECT_EQ(answer["error"]["type"],
              "com.trelvo.security.exceptions.ParticipantNotFoundException");
    EXPECT_FALSE(answer.contains("id"));
}

TEST_F(SimSession, StartSessionGivesTenantListFirstThenSessionIdAndColour) {
    SimTestClient app = client();
    ASSERT_TRUE(app.lookup(kClientNumber));
    const auto answer = app.command(CommandTexts::startSession(kClientNumber));
    ASSERT_TRUE(answer.has_value());
    // The order of the members is part of the check. ordered_json keeps them as they were sent, so
    // begin() is the first one on the wire; plain nlohmann::json would sort them by key.
    ASSERT_TRUE(answer->begin()->is_array());
    const nlohmann::ordered_json& tenants = *answer->begin();
    ASSERT_EQ(tenants.size(), 2u);
    EXPECT_EQ(tenants[0]["mdid"], 1);
    EXPECT_EQ(tenants[1]["mdid"], 12);
    EXPECT_EQ(tenants[1]["name"], "Kieferorthopädie am Markt");
    EXPECT_EQ(tenants[0]["formulare"][0]["archivieren"], "j");
    EXPECT_EQ(tenants[1]["formulare"][0]["pdfspeichern"], "j");
    EXPECT_FALSE((*answer)["sessionid"].get<std::string>().empty());
    EXPECT_EQ((*answer)["color"], "#2A7F9E");
    EXPECT_EQ((*answer)["error"], 0);
}

// The lookup uses the right number and only the command carries the other one, so the sim must
// check the number inside the envelope too.
TEST_F(SimSession, StartSessionWithAnotherNumberAnswersCode3) {
    SimTestClient app = client();
    ASSERT_TRUE(app.lookup(kClientNumber));
    const auto answer = app.command(CommandTexts::startSession(QStringLiteral("93000002")));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["error"], 3);
    EXPECT_FALSE(answer->contains("sessionid"));
}

TEST_F(SimSession, LoginAnswersTheCodeOfEachCase) {
    SimTestClient app = client();
    ASSERT_TRUE(app.lookup(kClientNumber));
    const auto started = app.command(CommandTexts::startSession(kClientNumber));
    ASSERT_TRUE(started.has_value());
    const QString session = QString::fromStdString((*started)["sessionid"].get<std::string>());
    struct Case {
        QString session, user, password;
        int code;
    };
    // The cases run in order on one session. A wrong password and an unknown user both give 4, so
    // the answer does not tell which was wrong; "Demo" shows that case counts. An empty field
    // gives 1 and an unknown session 5. The last case logs another user in although the session
    // has already seen a login and several refusals.
    const Case cases[] = {
        {session, "empfang", "demo", 0},
        {session, "empfang", "Demo", 4},
        {session, "niemand", "demo", 4},
        {session, "empfang", "", 1},
        {session, "", "demo", 1},
        {"0123456789abcdef", "empfang", "demo", 5},
        {session, "dr.lindner", "praxis2025", 0},
    };
    for (const Case& c : cases) {
        const auto answer = app.command(CommandTexts::login(c.session, c.user, c.password));
        ASSERT_TRUE(answer.has_value()) << qPrintable(c.user);
        EXPECT_EQ((*answer)["error"], c.code) << qPrintable(c.user + "/" + c.password);
    }
}

// The sim has to split the command into fields first and decode the values afterwards. In the
// other order the password would fall apart into "demo" and a second user, "empfang", a pair that
// logs in with code 0. Code 4 shows that user x was checked against the whole text.
TEST_F(SimSession, PasswordWithStructureCharactersIsDecodedBeforeTheCheck) {
    SimTestClient app = client();
    ASSERT_TRUE(app.lookup(kClientNumber));
    const auto started = app.command(CommandTexts::startSession(kClientNumber));
    ASSERT_TRUE(started.has_value());
    const QString session = QString::fromStdString((*started)["sessionid"].get<std::string>());
    // "demo&user=empfang" must stay one value: the login is refused, not taken for empfang.
    const auto answer = app.command(
        CommandTexts::login(session, QStringLiteral("x"), QStringLiteral("demo&user=empfang")));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["error"], 4);
}

// Both sides of a key agreement must use the same curve, so the client has to follow the one in
// the practice's public key. The lookup alone does not prove that the keys match; the opened
// answer to startsession does. One curve has 256 bits, the other 384.
TEST(SimCurves, PracticeKeyOnAnotherNamedCurveStillAgreesAndAnswers) {
    for (const char* curve : {"brainpoolP256r1", "secp384r1"}) {
        SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--curve"), QString::fromLatin1(curve)}))
            << qPrintable(sim.errorText());
        SimTestClient app(sim.baseUrl(), SimProcess::caFile());
        ASSERT_TRUE(app.lookup(kClientNumber)) << curve;
        const auto answer = app.command(CommandTexts::startSession(kClientNumber));
        ASSERT_TRUE(answer.has_value()) << curve;
        EXPECT_EQ((*answer)["error"], 0) << curve;
    }
    // An unknown curve name must stop the start, or a test could run on a default curve unnoticed.
    SimProcess unknown;
    EXPECT_FALSE(unknown.start({QStringLiteral("--curve"), QStringLiteral("nocurve")}));
}

}  // namespace
