/*
 * Runs the check-cycles script on small source trees written to a temporary folder, and once on
 * the project's own src. A tree is given as a list of files with their includes, turned into files
 * by Write and judged by the script's exit code and output: 1 with the folders named, or 0.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "support/scriptrun.h"
#include "support/tempdir.h"

namespace {

// A source file and the headers it includes, paths relative to the tree's root.
struct SourceFile {
    const char* path;
    std::vector<const char*> includes;
};

ScriptRun Check(const QString& root) {
    return RunScript(QStringLiteral("check-cycles"), {root});
}

class CheckCyclesTest : public TempDirTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. Each file is closed at
    // the end of its round, so its text is written out before the script runs.
    void Write(const std::vector<SourceFile>& files) {
        for (const SourceFile& file : files) {
            // The new variable already hides the fixture's path() here, hence this->.
            const QString path = this->path(QStringLiteral("src/") + QString::fromUtf8(file.path));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("#pragma once\n");
            for (const char* header : file.includes) {
                out.write(QByteArray("#include \"") + header + "\"\n");
            }
        }
    }
};

TEST_F(CheckCyclesTest, FailsOnFoldersThatIncludeEachOtherAndNamesThem) {
    struct Case {
        const char* name;
        std::vector<SourceFile> files;
        QStringList named;
    };
    const std::vector<Case> cases = {
        {"two folders",
         {{"a/x.h", {"b/y.h"}}, {"b/y.cpp", {"b/y.h", "a/x.h"}}, {"b/y.h", {}}},
         {"a", "b"}},
        {"a ring of three",
         {{"a/x.h", {"b/y.h"}}, {"b/y.h", {"c/z.h"}}, {"c/z.h", {"a/x.h"}}},
         {"a", "b", "c"}},
        {"a folder and its sub-folder",
         {{"e/root.cpp", {"e/sub/kind.h"}},
          {"e/sub/kind.cpp", {"e/root.h"}},
          {"e/root.h", {}},
          {"e/sub/kind.h", {}}},
         {"e", "e/sub"}},
    };
    for (const Case& c : cases) {
        // Files left from the case before would bring their own cycle into this one.
        QDir(path(QStringLiteral("src"))).removeRecursively();
        Write(c.files);
        const ScriptRun run = Check(path(QStringLiteral("src")));
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output.toStdString();
        for (const QString& folder : c.named) {
            // Matching the whole end of the line keeps "e" from being found in "e/sub".
            EXPECT_TRUE(run.output.contains(QStringLiteral("  ") + folder + QLatin1Char('\n')))
                << c.name << ": " << folder.toStdString() << "\n"
                << run.output.toStdString();
        }
    }
}

// top/missing.h is never written: were it counted, mid would lead back to top and close a cycle.
TEST_F(CheckCyclesTest, PassesIncludesThatGoOneWay) {
    // Down the folders, inside one folder, and to headers from outside the tree.
    Write({{"top/a.cpp", {"top/a.h", "mid/b.h", "low/c.h", "QString", "nlohmann/json.hpp"}},
           {"top/a.h", {"mid/b.h"}},
           {"mid/b.h", {"low/c.h", "top/missing.h"}},
           {"mid/deeper/d.h", {"mid/b.h", "low/c.h"}},
           {"low/c.h", {"low/c2.h"}},
           {"low/c2.h", {}}});
    const ScriptRun run = Check(path(QStringLiteral("src")));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("no cycle"))) << run.output.toStdString();
}

TEST(CheckCycles, TheProjectsOwnFoldersIncludeOneWay) {
    const ScriptRun run = Check(QStringLiteral(ANAMNESE_SOURCE_DIR "/src"));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

}  // namespace
