/*
 * Runs a settings store against a file in a temporary folder and checks what is read back, both
 * from the same object and from a second one opened on the same path. Where a value has to survive
 * on disk, the first store lives in an inner block, so that it is destroyed before the second one
 * reads the file. Damaged files, a missing folder and a blocked path cover the rule that the store
 * stays usable in those cases too.
 */
#include "platform/settingsstore.h"

#include "support/softassertfailure.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public TempDirTest {
protected:
    QString file() const { return path("settings.ini"); }

    // A failed ASSERT_TRUE leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    void writeFile(const QByteArray& bytes) const {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

}  // namespace

TEST_F(SettingsStoreTest, AbsentKeysReadAsEmptyAndZero) {
    SettingsStore store(file());
    EXPECT_EQ(store.get("trelvoid"), QString());
    EXPECT_FALSE(store.has("trelvoid"));
    EXPECT_EQ(store.getInt("SelectedMandant"), 0);
}

TEST_F(SettingsStoreTest, ValuesSurviveARestartExactlyAsWritten) {
    // The values hold characters that INI syntax treats specially or that a careless reader would
    // alter: outer spaces, quotes, commas, a semicolon, a leading @, umlauts and line breaks.
    const QList<QPair<QString, QString>> values = {
        {"trelvoid", "  0815-ab "},
        {"PraxColor", "#1A2b3C"},
        {"signature", "true"},
        {"lastQuestionnaire", R"({"a": 1, "b": [1, 2], "c": "x;y=z"})"},
        {"atSign", "@String(not a variant)"},
        {"umlaut", "groß, Übersicht"},
        {"multiLine", "line 1\nline 2\ttab"},
    };
    {
        SettingsStore store(file());
        for (const auto& [key, value] : values) {
            store.set(key, value);
        }
        store.setInt("SelectedMandant", 3);
    }
    SettingsStore reopened(file());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.get(key), value) << key.toStdString();
        EXPECT_TRUE(reopened.has(key));
    }
    EXPECT_EQ(reopened.getInt("SelectedMandant"), 3);
    // A number is kept as its decimal text, so both getters can read it.
    EXPECT_EQ(reopened.get("SelectedMandant"), "3");
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    SettingsStore store(file());
    store.set("uiColored", "true");
    EXPECT_FALSE(store.has("uicolored"));
    EXPECT_EQ(store.get("UIColored"), QString());
}

TEST_F(SettingsStoreTest, AnEmptyValueIsPresentButReadsAsEmpty) {
    SettingsStore store(file());
    store.set("ansicht", "");
    // A null and an empty QString compare equal, so only has() can tell this key from one that was
    // never written.
    EXPECT_TRUE(store.has("ansicht"));
    EXPECT_EQ(store.get("ansicht"), QString());
}

TEST_F(SettingsStoreTest, RemovingAKeyLeavesTheOthersAndPersists) {
    {
        SettingsStore store(file());
        store.set("korviok", "1");
        store.set("trelvoid", "42");
        store.remove("korviok");
        store.remove("neverWritten");
        // Created after the removal of the unknown key, so the count of 1 belongs to the empty key
        // alone.
        ExpectedSoftAsserts emptyKey;
        store.remove("");  // never wipes the store
        EXPECT_EQ(emptyKey.count(), 1);
    }
    SettingsStore reopened(file());
    EXPECT_FALSE(reopened.has("korviok"));
    EXPECT_EQ(reopened.get("trelvoid"), "42");
}

TEST_F(SettingsStoreTest, ReadingAWholeNumberOfTextThatIsNotOneGivesZero) {
    SettingsStore store(file());
    // Outer spaces are accepted, but a number followed by other text is not read in part: "4x"
    // gives 0, not 4.
    const QList<QPair<QString, int>> cases = {
        {"40", 40}, {"23", 23}, {"-2", -2}, {" 30 ", 30}, {"groß", 0}, {"4x", 0}, {"", 0},
    };
    for (const auto& [text, expected] : cases) {
        store.set("schriftgroesse", text);
        EXPECT_EQ(store.getInt("schriftgroesse"), expected) << text.toStdString();
    }
}

TEST_F(SettingsStoreTest, AGarbageFileStartsWithWhatIsReadableKeepsTheOriginalAndStaysWritable) {
    // The second entry passes its length because its first byte is zero, where a plain C string
    // would end.
    const QList<QByteArray> garbage = {
        QByteArray("schriftgroesse=30\n[General\nnot a line\n"),
        QByteArray("\x00\x01\x02\xff\xfe binary\nschriftgroesse=30\n", 29),
        QByteArray(4096, '\xff'),
    };
    for (const QByteArray& bytes : garbage) {
        // Removes the files of the previous round, kept copy included, so that exactly one copy
        // can be expected below.
        for (const QString& entry : QDir(path()).entryList(QDir::Files)) {
            QFile::remove(path(entry));
        }
        writeFile(bytes);
        {
            SettingsStore store(file());
            EXPECT_EQ(store.get("ansicht"), QString());
            store.set("ansicht", "klassisch");
        }
        SettingsStore reopened(file());
        EXPECT_EQ(reopened.get("ansicht"), "klassisch");
        const QStringList kept = QDir(path()).entryList({"settings.ini.unreadable-*"});
        ASSERT_EQ(kept.size(), 1) << bytes.toHex().left(20).toStdString();
        QFile original(path(kept.first()));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(original.readAll(), bytes);
    }
}

TEST_F(SettingsStoreTest, AValidFileIsNotCopiedAside) {
    writeFile("[General]\nansicht=druck\n");
    SettingsStore store(file());
    EXPECT_EQ(store.get("ansicht"), "druck");
    // The count covers the whole folder, so a copy under another name would be noticed too.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files).size(), 1);
}

TEST_F(SettingsStoreTest, APathThatCannotBeAFileNeverCrashes) {
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be
    SettingsStore store(file());
    EXPECT_EQ(store.get("trelvoid"), QString());
    store.set("trelvoid", "7");
    EXPECT_EQ(store.getInt("trelvoid"), 7) << "the value still holds for this run";
}

TEST_F(SettingsStoreTest, AMissingFolderIsCreated) {
    const QString nested = path("a/b/settings.ini");
    {
        SettingsStore store(nested);
        store.set("trelvoid", "9");
    }
    EXPECT_TRUE(QFile::exists(nested));
    EXPECT_EQ(SettingsStore(nested).get("trelvoid"), "9");
}

TEST(SettingsStoreDefaultPath, LiesInTheAppDataLocation) {
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_TRUE(SettingsStore::defaultFilePath().startsWith(expected));
    EXPECT_TRUE(SettingsStore::defaultFilePath().endsWith("/settings.ini"));
}
