/*
 * Runs the tool's connect command as a separate process against practice-sim and judges it by its
 * exit code and its two output streams. runConnect passes the arguments and the standard input and
 * returns everything in a ToolRun. Tests that need a server call startSim() first, and target()
 * then supplies the arguments that lead to it. The exit code is 0 after a login, 1 when the
 * session or the login fails and 2 when the arguments are wrong. Progress is looked for on
 * standard output, error texts on standard error.
 */
#include "sim/simprocess.h"

#include <QElapsedTimer>
#include <QProcess>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {
struct ToolRun {
    // No test expects -1, so a result that was never filled in cannot pass for a success.
    int exitCode = -1;
    QString out;
    QString err;
};

// The checks in here are EXPECT, because an ASSERT cannot be used in a function that returns a
// value.
ToolRun runConnect(const QStringList& arguments, const QByteArray& input = QByteArray()) {
    QProcess tool;
    tool.start(QStringLiteral(ANAMNESE_TOOL_PATH), QStringList{"connect"} + arguments);
    EXPECT_TRUE(tool.waitForStarted());
    tool.write(input);
    // Closing the channel gives the tool an end of input, so with empty input it does not wait for
    // a password that never comes.
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

class ConnectTool : public ::testing::Test {
protected:
    void startSim(const QStringList& arguments = {}) {
        ASSERT_TRUE(sim.start(arguments)) << sim.errorText().toStdString();
    }
    QStringList target(const QString& client = "93000001") const {
        return {"--client", client, "--endpoint", sim.baseUrl(), "--ca", SimProcess::caFile()};
    }
    SimProcess sim;
};
}  // namespace

// The password goes in on standard input, not as an argument, and the last check makes sure it is
// not printed as the end of a line.
TEST_F(ConnectTool, ReportsEachStepOfASuccessfulLogin) {
    startSim();
    const ToolRun run = runConnect(target() + QStringList{"--user", "empfang"}, "demo\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("message: Anfrage wird gesendet... Bitte warten\n"));
    EXPECT_TRUE(run.out.contains("indicator: yellow\n"));
    EXPECT_TRUE(run.out.contains("indicator: green\n"));
    EXPECT_TRUE(run.out.contains("  1 - Zahnarztpraxis Dr. Lindner\n"));
    EXPECT_TRUE(run.out.contains("session: open\n"));
    EXPECT_TRUE(run.out.contains("login: ok, tenant 1\n")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("demo\n"));
}

TEST_F(ConnectTool, FailuresExitWithTheLinksText) {
    startSim();
    struct Case {
        QStringList arguments;
        QByteArray input;
        QString step;
        QString error;
    };
    // The wrong password fails only at the login, while the unknown number and the other
    // certificate authority already keep the session from opening. Those two therefore need
    // neither a user nor input.
    const Case cases[] = {
        {target() + QStringList{"--user", "empfang"}, "falsch\n", "login: failed",
         "error: Die Anmeldedaten sind nicht korrekt."},
        {target("93999999"),
         {},
         "session: not open",
         "error: Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist "
         "falsch."},
        {{"--client", "93000001", "--endpoint", sim.baseUrl(), "--ca", SimProcess::otherCaFile()},
         {},
         "session: not open",
         "error: Vorsicht, Das Zertifikat"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runConnect(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.contains(c.step)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
    }
}

TEST_F(ConnectTool, HostileAnswersEndWithTheirFailureAndNeverACrash) {
    // The brackets balance, so this is valid JSON and only its depth is unusual. A parser that
    // calls itself for each level could run out of stack here.
    const std::string deep = std::string(200000, '[') + "0" + std::string(200000, ']');
    struct Case {
        const char* what;
        const char* on;
        std::string answer;
        QStringList arguments;
        QString step;
        QString error;
    };
    const Case cases[] = {
        {"a lookup answer with an error nested 200,000 arrays deep",
         "lookup",
         R"({"error": )" + deep + "}",
         {},
         "session: not open",
         "error: Es wurde keine Trelvo-Client Nr. eingegeben"},
        {"a session answer with neither tenants nor error",
         "push",
         "{}",
         {},
         "session: not open",
         "error: unbekannter Fehler"},
        {"a decrypted session answer nested deep",
         "push",
         deep,
         {},
         "session: not open",
         "error: Die Verbindung dauert länger als erwartet."},
        {"tenants whose numbers are no number",
         "push",
         R"({"mandanten": [{"mdid": null, "name": "A"}, {"mdid": [1], "name": "B"}],
             "sessionid": "{{sessionid}}"})",
         {"--user", "empfang"},
         "login: failed",
         "error: the practice server listed no usable tenant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh simulator, so no fault is carried over. In the first round stop()
        // meets one that has not been started.
        sim.stop();
        startSim();
        // The answer is JSON text carried as a string, and dump() escapes its quotes. It replaces
        // one answer only.
        const nlohmann::ordered_json control = {
            {"fault", "replace"}, {"on", c.on}, {"times", 1}, {"answer", c.answer}};
        const Result<QByteArray> applied = sim.control(QByteArray::fromStdString(control.dump()));
        ASSERT_TRUE(applied.isOk()) << applied.error().toStdString();
        QElapsedTimer timer;
        timer.start();
        const ToolRun run = runConnect(target() + c.arguments, "demo\n");
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.step)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("login: ok"));
        // A failure is reported when it happens, not after the tool gave up waiting.
        EXPECT_LT(timer.elapsed(), 60000);
    }
}

TEST_F(ConnectTool, BadArgumentsAreUsageErrors) {
    // No simulator is started: no arguments, an http endpoint, a missing certificate file and a
    // stray word all have to be refused without one.
    const QStringList cases[] = {
        {},
        {"--client", "93000001", "--endpoint", "http://127.0.0.1:1"},
        {"--client", "93000001", "--ca", "/nonexistent/ca.pem"},
        {"--client", "93000001", "stray"},
    };
    for (const QStringList& arguments : cases) {
        const ToolRun run = runConnect(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("error: ")) << run.err.toStdString();
    }
}
