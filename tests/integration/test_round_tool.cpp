// `anamnese-tool round` against practice-sim: the whole round through the app's screens as
// JSON lines, and each way it stops.
#include "sim/simprocess.h"
#include "support/tempdir.h"

#include <QFile>
#include <QProcess>

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// What one finished run of the tool left behind: its exit code, the non-empty lines of standard
// output and the whole of standard error. The initial -1 is none of the codes the tests expect,
// which go from 0 to 3.
struct ToolRun {
    int exitCode = -1;
    QStringList lines;
    QString err;
};

class RoundTool : public TempDirTest {
protected:
    // The base class goes first because the action files are written below its directory. A failed
    // assertion here keeps the test body from running without a sim.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
    }

    // Writes the actions to a new file and returns its path for --actions. The counter gives
    // actions1.json, then actions2.json, so a second call in one test leaves the first file alone.
    // The file is closed when the function returns, so the tool finds it complete.
    QString actions(const QByteArray& json) {
        const QString file = path() + QStringLiteral("/actions%1.json").arg(++files);
        QFile out(file);
        // EXPECT and not ASSERT, here and in round: a fatal assertion returns without a value,
        // which only a void function can do.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(json);
        return file;
    }

    // Runs the tool once to its end, with the caller's arguments after the fixed ones for client,
    // endpoint and CA. The password goes through standard input and not the command line; its line
    // break ends the line the tool reads.
    ToolRun round(const QStringList& arguments, const QByteArray& password = "demo\n") {
        QProcess tool;
        tool.start(QStringLiteral(ANAMNESE_TOOL_PATH),
                   QStringList{"round", "--client", "93000001", "--endpoint", sim.baseUrl(), "--ca",
                               SimProcess::caFile()} +
                       arguments);
        EXPECT_TRUE(tool.waitForStarted());
        tool.write(password);
        // Gives the tool an end of input after the password, so a further read cannot wait for
        // more.
        tool.closeWriteChannel();
        // Three minutes instead of Qt's default of 30 seconds, as a run covers a whole round.
        EXPECT_TRUE(tool.waitForFinished(180000));
        return {tool.exitCode(),
                QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(tool.readAllStandardError())};
    }

    SimProcess sim;
    int files = 0;
};

// Enough answers for patient 1003 to get through questionnaire " 1". Entry numbers are strings
// padded with blanks to three characters, and the blanks belong to the key: "  1" and " 41".
const QByteArray kAllMandatory =
    R"([{"entry":"  1","tap":"Ja"},{"entry":"  3","tap":"Nein"},)"
    R"({"entry":"  8","type":"Dr. Hausarzt"},{"entry":" 11","tap":"Nein"},)"
    R"({"entry":" 41","tap":"Nein"}])";

}  // namespace

TEST_F(RoundTool, SignsAndSendsAndPrintsEachScreenAndThePayload) {
    const ToolRun run = round({"--user", "empfang", "--search", "1003", "--questionnaire", " 1",
                               "--actions", actions(kAllMandatory), "--signature", "on", "--sign"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList screens;
    // Each line is a JSON object of its own. Those without "screen", such as the overlay and the
    // payload, are passed over, so the list keeps just the order of the screens.
    for (const QString& line : run.lines) {
        const auto json = nlohmann::ordered_json::parse(line.toStdString());
        if (json.contains("screen"))
            screens << QString::fromStdString(json["screen"].get<std::string>());
    }
    // The form comes twice: after the signature the round returns to it before the answers go out.
    EXPECT_EQ(screens, QStringList({"login", "number-entry", "patient-choice", "selection", "form",
                                    "closing-text", "signature", "form"}));
    // Compares a whole line, so the tool must print compact JSON without blanks around the colon.
    EXPECT_TRUE(
        run.lines.contains(R"({"overlay":"Erfolgreich versendet, Sie werden nun ausgeloggt."})"));
    const auto payload = nlohmann::ordered_json::parse(run.lines.last().toStdString());
    ASSERT_TRUE(payload.contains("payload")) << run.lines.last().toStdString();
    EXPECT_EQ(payload["payload"]["patnr"], "1003");
    EXPECT_TRUE(payload["payload"].contains("unterschrift"));
    EXPECT_FALSE(run.err.contains("demo"));
}

// The codes fall into groups: 2 for arguments that are missing or out of range, 1 for a refusal
// shown as a message of the app, and 3 for a round that cannot go on as asked, such as a
// questionnaire that is not offered.
TEST_F(RoundTool, EachWayItStopsHasItsExitCode) {
    const struct {
        QStringList arguments;
        QByteArray password;
        int exitCode;
        const char* error;
    } cases[] = {
        {{"--user", "empfang", "--search", "1003", "--questionnaire", " 1"},
         "demo\n",
         2,
         "--actions is required"},
        {{"--user", "empfang", "--search", "1003", "--questionnaire", " 1", "--pick", "0"},
         "demo\n",
         2,
         "--pick must be a number from 1"},
        {{"--user", "empfang", "--search", "1003", "--questionnaire", " 1"},
         "falsch\n",
         1,
         "Die Anmeldedaten sind nicht korrekt."},
        {{"--user", "empfang", "--search", "1003", "--questionnaire", "1"},
         "demo\n",
         3,
         "no questionnaire \"1\" offered; offered: \" 1\""},
        {{"--user", "empfang", "--search", "1003", "--questionnaire", " 1", "--tenant", "3"},
         "demo\n",
         3,
         "tenants, not 3"},
        {{"--user", "empfang", "--search", "1019", "--questionnaire", " 1"},
         "demo\n",
         1,
         "Rufen Sie zuerst einen Anamnesebogen im Korvi-System auf."},
    };
    const QString all = actions(kAllMandatory);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QStringList arguments = c.arguments;
        // The case about the missing --actions must run without it. The others get the complete
        // set, so that they stop for their own reason: the --pick case, whose error starts with
        // "--pick", gets it too.
        if (!QString::fromUtf8(c.error).startsWith("--actions"))
            arguments << "--actions" << all;
        const ToolRun run = round(arguments, c.password);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << run.err.toStdString();
    }
    // The missing answer is followed to its page, and then the round stops; so does a
    // signature screen that --sign does not sign.
    ToolRun run = round({"--user", "empfang", "--search", "1005", "--questionnaire", " 1",
                         "--actions", actions(R"([{"entry":"  1","tap":"Ja"}])")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("a mandatory answer is missing on page")) << run.err.toStdString();
    run = round({"--user", "empfang", "--search", "1005", "--questionnaire", " 1", "--actions", all,
                 "--signature", "on"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("--sign draws a signature")) << run.err.toStdString();
}

// Each action finds its entry shown on its page, whichever page the round was on before, and
// its answer reaches the payload.
TEST_F(RoundTool, ActsOnTheFirstPageAfterALaterOneAndOnTheLastPage) {
    // Cuts off the outer brackets so that the lists can be joined in either order: "[a,b]" has 5
    // characters, and mid(1, 3) leaves "a,b".
    const QByteArray mandatory = kAllMandatory.mid(1, kAllMandatory.size() - 2);
    const QByteArray firstPage =
        R"({"entry":"988","choose":"Homepage"},{"entry":"987","tap":"Ja"})";
    const QByteArray lastPage = R"({"entry":" 51","tap":"Ja"},{"entry":" 56","type":"Beratung"})";
    // The answers are those expected in the payload, not all that are sent. A tap arrives as a
    // letter, "Ja" as "j" and "Nein" as "n", while chosen and typed texts arrive unchanged.
    const struct {
        const char* name;
        QByteArray actions;
        std::map<std::string, std::string> answers;
    } cases[] = {
        {"on page 1 first",
         "[" + firstPage + "," + mandatory + "]",
         {{"988", "Homepage"}, {"987", "j"}, {"  1", "j"}}},
        {"on page 1 after later pages",
         "[" + mandatory + "," + firstPage + "]",
         {{"988", "Homepage"}, {"987", "j"}, {" 41", "n"}}},
        {"on the last page",
         "[" + mandatory + "," + lastPage + "]",
         {{" 51", "j"}, {" 56", "Beratung"}, {"  8", "Dr. Hausarzt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = round({"--user", "empfang", "--search", "1003", "--questionnaire", " 1",
                                   "--actions", actions(c.actions)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const auto last = nlohmann::ordered_json::parse(run.lines.last().toStdString());
        ASSERT_TRUE(last.contains("payload")) << run.lines.last().toStdString();
        std::map<std::string, std::string> sent;
        // Entries without an answer have no "antwort" and are left out of the map.
        for (const auto& entry : last["payload"]["data"])
            if (entry.contains("antwort"))
                sent[entry["lfdfragebogenentry"].get<std::string>()] =
                    entry["antwort"].get<std::string>();
        // An entry missing from the payload fails the comparison as an empty string, since
        // operator[] adds it to the map instead of throwing.
        for (const auto& [entry, answer] : c.answers)
            EXPECT_EQ(sent[entry], answer) << "entry \"" << entry << "\"";
    }
}
