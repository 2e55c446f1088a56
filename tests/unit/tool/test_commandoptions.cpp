/*
 * Checks the option parsers of the check, render and fill commands. Good arguments must give the
 * expected option values and defaults, and bad ones a message that names the problem. Most
 * refusals run through one table, with Parse choosing the parser by command name. The screen size
 * limits and colour forms have tests of their own.
 */
#include <gtest/gtest.h>

#include "tool/commandoptions.h"

namespace {

// One refused command line. errorPart is just a fragment of the expected message, so the wording
// around it can change freely.
struct BadArguments {
    const char* command;
    QStringList args;
    const char* errorPart;
};

// The parsers return different option types, so only their error text is kept and one table can
// cover all three. Success is recognised by an empty error, which means that a refusal without a
// message would count as accepted here. Any command other than check and render goes to the fill
// parser.
Result<bool> Parse(const QString& command, const QStringList& args) {
    QString error;
    if (command == u"check") {
        error = ParseCheckOptions(args).error();
    } else if (command == u"render") {
        error = ParseRenderOptions(args).error();
    } else {
        error = ParseFillOptions(args).error();
    }
    return error.isEmpty() ? Result<bool>::ok(true) : Result<bool>::fail(error);
}

TEST(CommandOptions, RenderTakesEveryOptionInBothSpellings) {
    const Result<RenderOptions> options =
        ParseRenderOptions({"doc.json", "--out", "pages", "--font-size=23", "--color", "#3366cc",
                            "--size", "1920x1200"});
    ASSERT_TRUE(options) << options.error().toStdString();
    EXPECT_EQ(options->document, "doc.json");
    EXPECT_EQ(options->outDir, "pages");
    EXPECT_EQ(options->fontSize, 23);
    EXPECT_EQ(options->color, "#3366cc");
    EXPECT_EQ(options->size, QSize(1920, 1200));
}

TEST(CommandOptions, RenderDefaultsToLargeFontAndTabletScreenWithoutColour) {
    // The document may also follow the options.
    const Result<RenderOptions> options = ParseRenderOptions({"--out", "x", "doc.json"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->fontSize, 40);
    EXPECT_TRUE(options->color.isEmpty());
    EXPECT_EQ(options->size, QSize(1280, 800));
}

TEST(CommandOptions, FillKeepsPaddedNumbersUnchanged) {
    const Result<FillOptions> options = ParseFillOptions(
        {"doc.json", "--actions", "a.json", "--patient", "  42", "--questionnaire", " 1"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->actions, "a.json");
    // The padding is part of the number and must not be trimmed.
    EXPECT_EQ(options->patient, "  42");
    EXPECT_EQ(options->questionnaire, " 1");
    const Result<FillOptions> bare = ParseFillOptions({"doc.json", "--actions=a.json"});
    ASSERT_TRUE(bare);
    // Leaving out --patient and --questionnaire is allowed and gives empty texts, not an error.
    EXPECT_TRUE(bare->patient.isEmpty());
    EXPECT_TRUE(bare->questionnaire.isEmpty());
}

TEST(CommandOptions, BadArgumentsAreRefusedWithAReason) {
    // Several rows share one fragment on purpose: a size with a missing part, a negative height,
    // or a width that is too small or too large all get the WIDTHxHEIGHT message. A last option
    // without a value is refused too, instead of being ignored.
    const BadArguments cases[] = {
        {"check", {}, "no questionnaire document"},
        {"check", {"a.json", "b.json"}, "unexpected argument \"b.json\""},
        {"check", {"a.json", "--out", "x"}, "unknown option --out"},
        {"render", {"a.json"}, "--out"},
        {"render", {"a.json", "--out"}, "--out needs a value"},
        {"render", {"a.json", "--out", "x", "--out", "y"}, "given twice"},
        {"render", {"a.json", "--out", "x", "--font-size", "24"}, "23, 30 or 40"},
        {"render", {"a.json", "--out", "x", "--font-size", ""}, "23, 30 or 40"},
        {"render", {"a.json", "--out", "x", "--color", "#12345"}, "HTML colour"},
        {"render", {"a.json", "--out", "x", "--color", "nocolour"}, "HTML colour"},
        {"render", {"a.json", "--out", "x", "--size", "1280"}, "WIDTHxHEIGHT"},
        {"render", {"a.json", "--out", "x", "--size", "1280x-800"}, "WIDTHxHEIGHT"},
        {"render", {"a.json", "--out", "x", "--size", "100x800"}, "WIDTHxHEIGHT"},
        {"render", {"a.json", "--out", "x", "--size", "99999x800"}, "WIDTHxHEIGHT"},
        {"render", {"a.json", "--out", "x", "--fontsize", "23"}, "unknown option --fontsize"},
        {"fill", {"a.json"}, "--actions"},
        {"fill", {"--actions", "x.json"}, "no questionnaire document"},
        {"fill", {"a.json", "--actions", "x.json", "--patient"}, "--patient needs a value"},
    };
    for (const BadArguments& bad : cases) {
        const Result<bool> result = Parse(bad.command, bad.args);
        // The assertion ends the test at the first accepted row, before an error text is read that
        // would not be there.
        ASSERT_FALSE(result) << bad.command << " " << bad.args.join(' ').toStdString();
        EXPECT_TRUE(result.error().contains(bad.errorPart))
            << bad.args.join(' ').toStdString() << " -> " << result.error().toStdString();
    }
}

TEST(CommandOptions, ScreenSizeAcceptsTheBoundsAndNamedColoursPass) {
    // Both bounds are included: 200 and 8000 pass, while 199 and 8001, one step outside, do not.
    EXPECT_EQ(ParseScreenSize("200x8000").value(), QSize(200, 8000));
    EXPECT_FALSE(ParseScreenSize("199x800"));
    EXPECT_FALSE(ParseScreenSize("800x8001"));
    // Spaces around the x are not skipped.
    EXPECT_FALSE(ParseScreenSize("1280 x 800"));
    EXPECT_TRUE(ParseRenderOptions({"a.json", "--out", "x", "--color", "teal"}));
}

TEST(CommandOptions, TheColourOptionTakesTheFormsTheAppReads) {
    // Alpha last, as the app reads the practice colour; a nine-digit text is no HTML colour.
    EXPECT_TRUE(ParseRenderOptions({"a.json", "--out", "x", "--color", "#abc8"}));
    // Eight digits are red, green, blue and then alpha, so 80 at the end is 128 of 255, about half
    // opaque.
    EXPECT_TRUE(ParseRenderOptions({"a.json", "--out", "x", "--color", "#3366cc80"}));
    EXPECT_FALSE(ParseRenderOptions({"a.json", "--out", "x", "--color", "#3366cc801"}));
}

}  // namespace
