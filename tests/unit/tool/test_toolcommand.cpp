/*
 * Drives RunTool with a two-entry command table and in-memory streams, then checks the exit code
 * and the text on each stream. RunWith builds the table afresh for each run, while Echo leaves its
 * arguments in a shared variable for the first test to compare.
 */
#include <gtest/gtest.h>

#include "tool/toolcommand.h"

namespace {

// Survives between runs, so clear it before a run whose arguments are checked.
QStringList received;

int Echo(const QStringList& args, QTextStream& out, QTextStream&) {
    received = args;
    out << "ran\n";
    return 7;
}

struct ToolRun {
    int code;
    QString out;
    QString err;
};

ToolRun RunWith(const QStringList& args) {
    // A null handler marks a command that is listed in the usage text but refused when called.
    const std::vector<ToolCommand> commands = {{"echo", "echo ARGS", Echo},
                                               {"later", "later ARGS", nullptr}};
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = RunTool(commands, args, out, err);
    out.flush();
    err.flush();
    return run;
}

TEST(ToolDispatch, RunsTheNamedCommandWithTheRestOfTheArguments) {
    received.clear();
    const ToolRun run = RunWith({"echo", "a", " 1"});
    EXPECT_EQ(run.code, 7);
    EXPECT_EQ(run.out, "ran\n");
    EXPECT_EQ(received, QStringList({"a", " 1"}));
}

TEST(ToolDispatch, MissingOrUnknownCommandsPrintUsageAndExitTwo) {
    // The last case shows that names match case-sensitively: "Echo" does not reach the "echo"
    // handler.
    for (const QStringList& args : {QStringList(), QStringList{"nosuch"}, QStringList{"Echo"}}) {
        const ToolRun run = RunWith(args);
        EXPECT_EQ(run.code, toolexit::kUsage);
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("usage: anamnese-tool COMMAND"));
        EXPECT_TRUE(run.err.contains("echo ARGS"));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(ToolDispatch, ACommandNotInThisBuildSaysSoInsteadOfPretending) {
    const ToolRun run = RunWith({"later", "x"});
    EXPECT_EQ(run.code, toolexit::kUsage);
    EXPECT_EQ(run.err, "error: the command \"later\" is not in this build yet\n");
    EXPECT_TRUE(RunWith({}).err.contains("later ARGS  (not in this build yet)"));
}

}  // namespace
