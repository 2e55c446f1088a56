/*
 * Runs the command that times the building of pages and checks the shape of its JSON report. Times
 * differ from run to run, so they are only compared with zero and with each other, while the entry
 * and page counts of the fixture are exact. Bad arguments and documents it cannot time must end
 * with exit code 2 and a message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/timefirstpagecommand.h"

namespace {

class ToolTimeFirstPage : public TempDirTest {};

TEST_F(ToolTimeFirstPage, PrintsTheDocumentsSizeAndBothTimesAsOneJsonObject) {
    const ToolRunResult run =
        RunToolCommand(RunTimeFirstPageCommand, {Fixture("full.json"), "--runs", "3"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The ordered variant keeps the members as printed, where plain nlohmann::json would sort them
    // by name and hide a changed order. Parsing throws if other text surrounds the object.
    const auto report = nlohmann::ordered_json::parse(run.out.toStdString());
    std::vector<std::string> members;
    for (const auto& [key, value] : report.items()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"entries", "pages", "firstPageMs", "allPagesMs"}));
    EXPECT_EQ(report.at("entries"), 79);
    EXPECT_EQ(report.at("pages"), 7);
    EXPECT_GT(report.at("firstPageMs").get<double>(), 0.0);
    EXPECT_GE(report.at("allPagesMs").get<double>(), report.at("firstPageMs").get<double>());
}

TEST_F(ToolTimeFirstPage, BadArgumentsAndDocumentsWithoutPagesExitTwo) {
    ASSERT_TRUE(WriteTextFile(path("nopage.json"), R"({"threestate":"j","result":[]})"));
    // A comma with no value before it is a syntax error; the message must say on which line it
    // stands.
    ASSERT_TRUE(WriteTextFile(path("broken.json"), "{\"result\": [,]}"));
    const struct {
        QStringList args;
        const char* errorPart;
    } cases[] = {
        {{}, "no questionnaire document"},
        {{Fixture("full.json"), "--runs", "0"}, "--runs"},
        {{Fixture("full.json"), "--runs", "x"}, "--runs"},
        {{path("none.json")}, "no such file"},
        {{path("nopage.json")}, "no page"},
        {{path("broken.json")}, "line 1"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = RunToolCommand(RunTimeFirstPageCommand, c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
