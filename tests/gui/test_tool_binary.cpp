/*
 * Starts the built tool as a process of its own and judges it by exit code, standard output and
 * standard error. That covers what the in-process tests of the commands pass by: the choice of the
 * command, the real command line and the separation of the two streams.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <nlohmann/json.hpp>

#include "support/tempdir.h"
#include "test_tool_support.h"

namespace {

class ToolBinary : public TempDirTest {
protected:
    // A crashed process has no meaningful exit code, so it is reported as -1, which matches no
    // expected code. Both streams are read after the process has ended, when their content is
    // complete.
    ToolRunResult Run(const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral(ANAMNESE_TOOL_PATH), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        ToolRunResult result;
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
};

TEST_F(ToolBinary, FillsAFormFromTheCommandLine) {
    // The entry " 19" keeps its leading blank, since entries are matched as exact text. Typing it
    // fills the mandatory text, which is why the report can be complete.
    ASSERT_TRUE(WriteTextFile(path("a.json"), R"([{"entry": " 19", "type": "Schule am See"},
                                                  {"entry": "986", "tap": "box"}])"));
    const ToolRunResult run = Run({"fill", Fixture("ortho.json"), "--actions", path("a.json"),
                                   "--patient", "17", "--questionnaire", "  2"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const auto report = nlohmann::ordered_json::parse(run.out.toStdString());
    EXPECT_EQ(report.at("complete"), true);
    EXPECT_TRUE(report.at("firstMissingPage").is_null());
    EXPECT_EQ(report.at("payload").at("patnr"), "17");
    EXPECT_EQ(report.at("payload").at("lfdfragebogen"), "  2");
    // Qt's platform plugins print this text when they are asked for something they cannot do. It
    // must not mix with the tool's own messages.
    EXPECT_FALSE(run.err.contains("This plugin does not support")) << run.err.toStdString();
}

TEST_F(ToolBinary, ExitCodesTellUsageFromActionErrors) {
    ASSERT_TRUE(WriteTextFile(path("a.json"), R"([{"entry": "985", "tap": "box"}])"));
    // Code 2 stands for a wrong call or unreadable input, code 3 for a well-formed action the form
    // does not allow. The last row gets 3 because entry 985 appears only after 986 has been
    // ticked.
    const struct {
        QStringList args;
        int code;
        const char* errorPart;
    } cases[] = {
        {{}, 2, "usage: anamnese-tool"},
        {{"paint"}, 2, "unknown command \"paint\""},
        {{"connect"}, 2, "--client NR is required"},
        {{"check", path("none.json")}, 2, "no such file"},
        {{"fill", Fixture("ortho.json"), "--actions", path("a.json")}, 3, "not shown"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = Run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
    }
    // Findings do not make the check fail: three warnings on standard output still end with code
    // 0.
    const ToolRunResult check = Run({"check", Fixture("findings.json")});
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out.count("warning: "), 3) << check.out.toStdString();
}

}  // namespace
