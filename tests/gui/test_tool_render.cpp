/*
 * Runs the render command on fixture documents and judges it by the PNG files it leaves in the
 * temporary directory. A good run is checked from three sides: the exit code, the paths printed on
 * the output stream, and the pictures loaded back from disk. Options are checked by rendering one
 * document several times and comparing the pictures, so no reference images are needed. Refused
 * runs must give exit code 2, a message, no output and no directory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/rendercommand.h"

namespace {

class ToolRender : public TempDirTest {};

TEST_F(ToolRender, WritesOnePictureForEveryPageAndPrintsItsPath) {
    const QString out = path("pages");
    const ToolRunResult run =
        RunToolCommand(RunRenderCommand, {Fixture("full.json"), "--out", out});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Skipping empty parts keeps a newline at the end of the output from counting as one more
    // path.
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    // Must stop the test on failure: the loop below indexes the list up to 6.
    ASSERT_EQ(printed.size(), 7);
    for (int page = 1; page <= 7; ++page) {
        const QString file = QDir(out).filePath(QStringLiteral("page-%1.png").arg(page));
        EXPECT_EQ(printed.at(page - 1), file);
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.width(), 1280);
        // The height is only a lower bound, as a page may be drawn taller than the screen.
        EXPECT_GE(image.height(), 800);
    }
    EXPECT_FALSE(QFile::exists(QDir(out).filePath("page-8.png")));
}

TEST_F(ToolRender, ScreenSizeFontSizeAndPracticeColourShowInThePicture) {
    // Each call needs its own directory name, or a later run would overwrite the page-2.png of an
    // earlier one. The check inside is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; a missing file comes back as a null image.
    const auto render = [&](const QString& dir, QStringList options) {
        const ToolRunResult run = RunToolCommand(
            RunRenderCommand, QStringList{Fixture("ortho.json"), "--out", path(dir)} + options);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return QImage(QDir(path(dir)).filePath("page-2.png"));
    };
    const QImage plain = render("plain", {"--size", "1024x768"});
    const QImage small = render("small", {"--size", "1024x768", "--font-size", "23"});
    const QImage coloured = render("coloured", {"--size", "1024x768", "--color", "#ff0000"});
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.width(), 1024);
    EXPECT_GE(plain.height(), 768);
    EXPECT_NE(plain, small);
    // Images of different size are unequal anyway. With the sizes equal, the next check can only
    // pass through differing pixels, which is what the colour must cause.
    ASSERT_EQ(plain.size(), coloured.size());
    EXPECT_NE(plain, coloured);
}

TEST_F(ToolRender, BadOptionsAndDocumentsWithoutPagesWriteNothing) {
    ASSERT_TRUE(WriteTextFile(path("nopage.json"),
                              R"({"threestate": "j", "result": [{"lfdfragebogenentry": "  1",
                                  "lfdgroup": "  1", "control": "a", "fragetext": "Frage",
                                  "antwort": ""}]})"));
    const struct {
        QStringList args;
        const char* errorPart;
    } cases[] = {
        {{Fixture("full.json")}, "--out"},
        {{Fixture("full.json"), "--out", path("x"), "--font-size", "12"}, "23, 30 or 40"},
        {{Fixture("full.json"), "--out", path("x"), "--color", "rot"}, "HTML colour"},
        {{Fixture("full.json"), "--out", path("x"), "--size", "big"}, "WIDTHxHEIGHT"},
        {{path("nopage.json"), "--out", path("x")}, "no page"},
        {{path("none.json"), "--out", path("x")}, "no such file"},
    };
    for (const auto& c : cases) {
        const ToolRunResult run = RunToolCommand(RunRenderCommand, c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Looked at once for all cases, since every case that names an output directory names this
    // one.
    EXPECT_FALSE(QFile::exists(path("x")));
}

}  // namespace
