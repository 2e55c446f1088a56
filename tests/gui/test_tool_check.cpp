/*
 * Runs the check command in process on sample documents and on files written into a temporary
 * folder. Findings go to standard output, one line each, and leave the exit code at 0. Documents
 * that cannot be read and a missing argument go to standard error with code 2. A caller therefore
 * has to look at the output, not only at the code, to learn whether a document has findings.
 */
#include <gtest/gtest.h>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/checkcommand.h"

namespace {

class ToolCheck : public TempDirTest {};

TEST_F(ToolCheck, RealisticDocumentsBuildWithoutFindings) {
    for (const char* name : {"full.json", "full-answered.json", "ortho.json"}) {
        const ToolRunResult run = RunToolCommand(RunCheckCommand, {Fixture(name)});
        EXPECT_EQ(run.code, 0) << name << run.err.toStdString();
        // This is the real check of the test: a document with findings would also end with code 0.
        EXPECT_EQ(run.out, QString()) << name;
    }
}

TEST_F(ToolCheck, EveryFindingIsOneWarningLineNamingItsEntry) {
    const ToolRunResult run = RunToolCommand(RunCheckCommand, {Fixture("findings.json")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Empty parts are skipped because a line break at the end of the output would otherwise count
    // as a fourth line.
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Fatal on purpose, since the lines are read by index below.
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith("warning: entry \"")) << line.toStdString();
    }
    // The warnings follow the order of the entries, and the number is quoted with its leading
    // blanks, so it can be searched for in the document as it stands.
    EXPECT_TRUE(lines[0].startsWith("warning: entry \"  3\": ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("\"x\""));
    EXPECT_TRUE(lines[1].startsWith("warning: entry \"  4\": "));
    EXPECT_TRUE(lines[1].contains("antwort"));
    EXPECT_TRUE(lines[2].startsWith("warning: entry \"  5\": "));
    EXPECT_TRUE(lines[2].contains("\"  9\""));
}

TEST_F(ToolCheck, UnreadableDocumentsFailWithWhatAndWhere) {
    ASSERT_TRUE(WriteTextFile(path("broken.json"), "{\"result\": [\n  {\"control\": \"a\",,}\n]}"));
    ASSERT_TRUE(WriteTextFile(path("array.json"), "[1, 2]"));
    const struct {
        QString file;
        const char* errorPart;
    } cases[] = {
        {path("missing.json"), "no such file"},
        {path(), "folder"},
        {path("broken.json"), "line 2"},
        {path("array.json"), "array.json"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = RunToolCommand(RunCheckCommand, {c.file});
        EXPECT_EQ(run.code, 2) << c.file.toStdString();
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
        // Nothing may appear on standard output, where a reader would take it for findings.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(ToolCheck, MissingDocumentArgumentShowsUsage) {
    const ToolRunResult run = RunToolCommand(RunCheckCommand, {});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("usage: anamnese-tool check DOC.json"));
}

}  // namespace
