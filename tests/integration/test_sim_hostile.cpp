// practice-sim refuses hostile request bodies and stays up; its "replace" fault hands the
// app whatever answer a test needs.
#include "link/commandtexts.h"
#include "sim/simprocess.h"
#include "test_sim_client.h"

#include <gtest/gtest.h>

namespace {

const QString kClientNumber = QStringLiteral("93000001");
const QString kPush = QStringLiteral("Messaging/DirectConnectionService/pushRequest");
const QString kLookup = QStringLiteral("Security/ParticipantService/getParticipant");

// nested(2) gives "[[0]]". The result is well-formed JSON at any depth, so a refusal is about the
// depth and not about the syntax.
QByteArray nested(int depth, const QByteArray& inner = "0") {
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

TEST(SimHostileBodies, DeepOrOutOfRangeBodiesAreRefusedAndTheSimStaysUp) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText());
    SimTestClient app(sim.baseUrl(), SimProcess::caFile());
    ASSERT_TRUE(app.lookup(kClientNumber));
    // 200000 levels make a body of 400001 bytes, deep enough to exhaust the stack of a parser that
    // recurses once per level.
    const QByteArray deep = nested(200000);
    // The depth sits in a different place each time: the whole body, an element of the envelope or
    // a member inside it. 1e999 is valid JSON syntax but exceeds the largest double, about
    // 1.8e308.
    const struct {
        const char* what;
        QString path;
        QByteArray body;
    } cases[] = {
        {"deep lookup", kLookup, deep},
        {"lookup beyond double", kLookup, "[1e999]"},
        {"deep envelope", kPush, "[ " + deep + ", 15000]"},
        {"envelope with a deep member", kPush, "[ {\"recipient\": " + deep + "}, 15000]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SimTestClient::Reply reply = app.post(c.path, c.body);
        // A refusal has to arrive as an HTTP answer. A lost connection would mean that the body
        // had hurt the sim.
        ASSERT_TRUE(reply.transferred) << qPrintable(reply.networkError);
        EXPECT_TRUE(reply.body.contains("InvalidRequestException")) << reply.body.left(200).data();
    }
    EXPECT_FALSE(sim.control("{\"fault\": " + deep + "}").isOk());
    EXPECT_FALSE(sim.control(R"({"delayMs": 1e999})").isOk());

    // Answers sent encrypted: a deep questionnaire payload is refused like a broken one.
    const QString session =
        app.startLoggedInSession(kClientNumber, QStringLiteral("empfang"), QStringLiteral("demo"));
    ASSERT_FALSE(session.isEmpty());
    const auto refused = app.command(QStringLiteral("setfragebogendata?") +
                                     QString::fromLatin1("{\"data\": " + nested(100000) + "}"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ((*refused)["error"], 1);

    // Both checks are needed, as a process can still run and no longer answer.
    EXPECT_TRUE(sim.isRunning());
    EXPECT_TRUE(app.lookup(kClientNumber)) << "the sim still answers";
}

TEST(SimHostileBodies, TheReplaceFaultAnswersTheGivenTextOnceAndNamesTheSession) {
    SimProcess sim;
    ASSERT_TRUE(sim.start()) << qPrintable(sim.errorText());
    SimTestClient app(sim.baseUrl(), SimProcess::caFile());
    ASSERT_TRUE(sim.control(R"({"fault": "replace", "on": "lookup", "times": 1,
                                "answer": "kaputt"})")
                    .isOk());
    // The text is not JSON and is compared byte for byte, hence post() and not lookup(). The
    // lookup after it gets the real answer, because the count of 1 is used up, and provides the
    // session key for the push below.
    EXPECT_EQ(app.post(kLookup, CommandTexts::participantLookupBody(kClientNumber)).body, "kaputt");
    ASSERT_TRUE(app.lookup(kClientNumber));

    ASSERT_TRUE(sim.control(R"({"fault": "replace", "on": "push", "times": 1,
                                "answer": "{\"x\": \"{{sessionid}}\"}"})")
                    .isOk());
    // The sim puts a session id in place of {{sessionid}}, so x holds 32 characters instead of the
    // 13 of the placeholder. command() can open the reply, so a replaced push answer is still sent
    // encrypted.
    const auto replaced = app.command(CommandTexts::startSession(kClientNumber));
    ASSERT_TRUE(replaced.has_value());
    const QString session = QString::fromStdString((*replaced)["x"].get<std::string>());
    EXPECT_EQ(session.size(), 32) << qPrintable(session);
    const auto login = app.command(CommandTexts::login(session, "empfang", "demo"));
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ((*login)["error"], 0) << "the replaced answer named a real session";
}

}  // namespace
