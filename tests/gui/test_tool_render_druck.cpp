/*
 * Renders the full fixture with the druck layout and samples single pixels to tell the sheet from
 * the desk around it. Pixel probes at fixed distances from the picture's edges stand in for a
 * reference image, so the text on the page may change without breaking the test. An unknown layout
 * name must be refused before the output directory is created.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "support/tempdir.h"
#include "test_tool_support.h"
#include "tool/rendercommand.h"

namespace {

class ToolRenderDruck : public TempDirTest {};

TEST_F(ToolRenderDruck, WritesTheAdmissionAndTheHistoryPageAsWhiteSheetsOnTheDesk) {
    const QString out = path("druck");
    const ToolRunResult run =
        RunToolCommand(RunRenderCommand, {Fixture("full.json"), "--out", out, "--layout", "druck"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 2);
    QList<QImage> pages;
    for (int page = 1; page <= 2; ++page) {
        const QString file = QDir(out).filePath(QStringLiteral("page-%1.png").arg(page));
        EXPECT_EQ(printed.at(page - 1), file);
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.width(), 1280);
        // A long page is drawn at its whole length.
        EXPECT_GT(image.height(), 1600);
        // Halfway down, the probes are clear of the sheet's top and bottom edges. At width 1280
        // the margin is read at x 80 and 1200, the desk at x 10 and 1270.
        const int y = image.height() / 2;
        // The sheet's margins are paper white; beside the sheet lies the desk.
        EXPECT_EQ(image.pixelColor(80, y).lightness(), 255);
        EXPECT_EQ(image.pixelColor(image.width() - 80, y).lightness(), 255);
        EXPECT_LT(image.pixelColor(10, y).lightness(), 240);
        EXPECT_LT(image.pixelColor(image.width() - 10, y).lightness(), 240);
        pages.append(image);
    }
    // Guards against the same page being written under both names.
    EXPECT_NE(pages[0], pages[1]);
}

TEST_F(ToolRenderDruck, AnUnknownLayoutIsRefused) {
    const ToolRunResult run = RunToolCommand(
        RunRenderCommand, {Fixture("full.json"), "--out", path("x"), "--layout", "papier"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("klassisch or druck")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("x")));
}

}  // namespace
