/*
 * Feeds the check and fill commands JSON that is extreme in depth, size or number. The helpers
 * build the big inputs in memory, a table pairs each input with the part of the error message it
 * must cause, and one loop writes the input to the temporary directory and runs the command on it.
 * The commands run inside the test process, so a stack overflow in one would end the whole test
 * program, not just fail a case.
 */
#include <gtest/gtest.h>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/checkcommand.h"
#include "tool/fillcommand.h"

namespace {

// 200,000 arrays, one inside the other: far beyond the stack of a recursive reader.
QByteArray DeepArrays() {
    constexpr int kDepth = 200000;
    // Every bracket is closed, so the 400,000 bytes are well-formed JSON and depth is the only
    // thing left to object to.
    return QByteArray(kDepth, '[') + QByteArray(kDepth, ']');
}

// 300 headings over the 300 questions of their one group: 90,000 modules from 59 KB.
QByteArray RepeatedGroup() {
    QByteArray results;
    for (int i = 0; i < 300; ++i) {
        results += R"({"lfdfragebogenentry":"H","lfdgroup":"1","control":"g","fragetext":"S"},)";
    }
    for (int i = 0; i < 300; ++i) {
        results += R"({"lfdfragebogenentry":")" + QByteArray::number(i) +
                   R"(","lfdgroup":"1","control":"a","fragetext":"F","antwort":""},)";
    }
    // Each object was added with a comma after it; the last comma goes, as JSON allows none before
    // the closing bracket.
    results.chop(1);
    return R"({"threestate":"j","result":[)" + results + "]}";
}

const QByteArray kPlainDocument = R"({"threestate":"j","result":[
    {"lfdfragebogenentry":"  1","lfdgroup":"  1","control":"g","fragetext":"A"}]})";

class ToolHostileInput : public TempDirTest {};

// Inputs that once crashed or aborted the tool end as a message and exit code 2.
TEST_F(ToolHostileInput, EndsWithAnErrorMessageAndExitTwo) {
    const struct {
        const char* name;
        QByteArray document;
        QByteArray actions;  // empty: `check` the document
        const char* errorPart;
    } cases[] = {
        {"a deeply nested document", DeepArrays(), {}, "nesting too deep"},
        {"a deep value followed by another member",
         "{\"error\": " + DeepArrays() + ", \"result\": []}",
         {},
         "nesting too deep"},
        {"a deep entry among the results",
         "{\"threestate\":\"j\",\"result\":[" + DeepArrays() + "],\"empfart\":[]}",
         {},
         "nesting too deep"},
        {"a document that would build 90,000 modules", RepeatedGroup(), {}, "90000 modules"},
        {"an error code beyond double", R"({"error": 1e999, "result": []})", {}, "1e999"},
        {"a choice beyond double", kPlainDocument, R"([{"entry": "  1", "choose": 1e999}])",
         "1e999"},
        {"a deeply nested actions file", kPlainDocument, DeepArrays(), "nesting too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share their file names. WriteTextFile truncates, so a short document keeps no
        // tail of the long one before it.
        ASSERT_TRUE(WriteTextFile(path("doc.json"), c.document));
        ToolRunResult run;
        if (c.actions.isEmpty()) {
            run = RunToolCommand(RunCheckCommand, {path("doc.json")});
        } else {
            ASSERT_TRUE(WriteTextFile(path("actions.json"), c.actions));
            run = RunToolCommand(RunFillCommand,
                                 {path("doc.json"), "--actions", path("actions.json")});
        }
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
        // The refusal must come before any normal output, not after half a report.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

}  // namespace
