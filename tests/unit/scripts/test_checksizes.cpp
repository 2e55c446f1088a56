/*
 * Runs the check-sizes script on generated files and on the repository itself, to pin the limit of
 * 500 lines and which kinds of file it applies to. Only the number of lines and the file name
 * vary, since the content is the same line repeated.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "support/scriptrun.h"
#include "support/tempdir.h"

namespace {

// `folders` empty: the repository's own code folders.
ScriptRun CheckSizes(const QStringList& folders) {
    return RunScript(QStringLiteral("check-sizes"), folders);
}

class CheckSizesTest : public TempDirTest {
protected:
    void WriteLines(const QString& name, int lines) {
        const QString file = path(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int i = 0; i < lines; ++i) {
            out.write("int x;\n");
        }
    }
};

// 501 is the first count that fails and 500 the last that passes. The cases also show that
// sub-folders are searched and that CMakeLists.txt counts as code despite its ending.
TEST_F(CheckSizesTest, NamesEachFileOfCodeOverFiveHundredLines) {
    WriteLines(QStringLiteral("a/long.cpp"), 501);
    WriteLines(QStringLiteral("a/b/long.h"), 800);
    WriteLines(QStringLiteral("a/CMakeLists.txt"), 501);
    WriteLines(QStringLiteral("a/fits.cpp"), 500);
    const ScriptRun run = CheckSizes({path(QStringLiteral("a"))});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    for (const char* name :
         {"a/long.cpp has 501", "a/b/long.h has 800", "CMakeLists.txt has 501"}) {
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(name))) << name << "\n"
                                                                    << run.output.toStdString();
    }
    EXPECT_FALSE(run.output.contains(QStringLiteral("fits.cpp"))) << run.output.toStdString();
}

// Both data files are far over 500 lines; the count of 1 shows that they were left out, not merely
// tolerated.
TEST_F(CheckSizesTest, DataFilesAndFilesAtTheLimitPass) {
    WriteLines(QStringLiteral("a/fits.cpp"), 500);
    WriteLines(QStringLiteral("a/questionnaire.json"), 2000);
    WriteLines(QStringLiteral("a/form.ui"), 900);
    const ScriptRun run = CheckSizes({path(QStringLiteral("a"))});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("1 files of code"))) << run.output.toStdString();
}

// Fails as soon as a code file of the repository grows past the limit.
TEST(CheckSizes, TheProjectsCodeStaysWithinTheLimit) {
    const ScriptRun run = CheckSizes({});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

}  // namespace
