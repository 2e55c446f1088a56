/*
 * Tests a file-backed store of password records and the hashing beneath it. Setting a password
 * derives a salted record and saves it under a key; matching derives again with the parameters
 * written in that record, so records made with other costs still verify. Several tests open the
 * same file with a second store, to tell what was saved from what was merely held in memory.
 */
#include "platform/credentialstore.h"

#include "platform/passwordhash.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Cheap enough for tests; the app uses the default parameters.
const PasswordHash::ScryptParams kFast{10, 8, 1};

class CredentialStoreTest : public TempDirTest {
protected:
    QString file() const { return path("credentials.json"); }
    // A file that cannot be opened reads as empty, so a caller must rule out emptiness before it
    // concludes that some text is absent.
    QByteArray fileBytes() const {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(CredentialStoreTest, AbsentEntriesReadAsEmptyAndMatchNothing) {
    CredentialStore store(file(), kFast);
    EXPECT_EQ(store.get("optionpassword"), QString());
    EXPECT_FALSE(store.has("optionpassword"));
    // An absent entry reads as an empty string, yet an empty password must not match it; otherwise
    // empty input would be accepted wherever no password is set.
    EXPECT_FALSE(store.Matches("optionpassword", ""));
    EXPECT_FALSE(store.Matches("optionpassword", "anything"));
    EXPECT_FALSE(QFile::exists(file())) << "reading creates no file";
}

TEST_F(CredentialStoreTest, AStoredPasswordMatchesOnlyItselfAcrossARestart) {
    {
        CredentialStore store(file(), kFast);
        ASSERT_TRUE(store.set("optionpassword", "Geheim 123!"));
        ASSERT_TRUE(store.set("korvipw", "zahn-arzt"));
    }
    CredentialStore reopened(file(), kFast);
    EXPECT_TRUE(reopened.has("optionpassword"));
    EXPECT_TRUE(reopened.Matches("optionpassword", "Geheim 123!"));
    EXPECT_TRUE(reopened.Matches("korvipw", "zahn-arzt"));
    // Near misses: other case, last character missing, a trailing space, nothing at all, and the
    // password of the other entry. They would match if input were trimmed, case-folded or compared
    // with the wrong key.
    for (const QString& wrong : {"geheim 123!", "Geheim 123", "Geheim 123! ", "", "zahn-arzt"}) {
        EXPECT_FALSE(reopened.Matches("optionpassword", wrong)) << wrong.toStdString();
    }
}

TEST_F(CredentialStoreTest, TheFileNeverHoldsThePassword) {
    const QString password = "Praxis-Passwort-äöü";
    CredentialStore store(file(), kFast);
    ASSERT_TRUE(store.set("optionpassword", password));
    const QByteArray bytes = fileBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    EXPECT_FALSE(bytes.contains(password.toUtf8().toBase64()));
    // QString holds 16-bit units, so the raw UTF-16 form is twice size() bytes long.
    EXPECT_FALSE(bytes.contains(
        QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
    EXPECT_FALSE(store.get("optionpassword").contains(password));
    // The prefix repeats kFast, which shows that the constructor's parameters reach the record.
    EXPECT_TRUE(store.get("optionpassword").startsWith("$scrypt$ln=10,r=8,p=1$"));
}

TEST_F(CredentialStoreTest, TheFileIsReadableByItsOwnerOnly) {
    CredentialStore store(file(), kFast);
    ASSERT_TRUE(store.set("optionpassword", "a"));
    namespace fs = std::filesystem;
    // Compares for equality, so a single extra bit for group or others fails the test.
    EXPECT_EQ(fs::status(file().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(store.set("optionpassword", "b"));  // a rewrite keeps it so
    EXPECT_EQ(fs::status(file().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CredentialStoreTest, AFileOpenToOthersIsRestrictedWhenLoaded) {
    {
        CredentialStore store(file(), kFast);
        ASSERT_TRUE(store.set("korvipw", "x"));
    }
    namespace fs = std::filesystem;
    // Adds to the owner's bits, which turns mode 0600 into 0644.
    fs::permissions(file().toStdString(), fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
    // Opening alone has to restrict the file again; nothing is written between here and the check.
    CredentialStore reopened(file(), kFast);
    EXPECT_EQ(fs::status(file().toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(reopened.Matches("korvipw", "x"));
}

TEST_F(CredentialStoreTest, SettingAgainReplacesTheEntryWithAFreshSalt) {
    CredentialStore store(file(), kFast);
    ASSERT_TRUE(store.set("optionpassword", "same"));
    const QString first = store.get("optionpassword");
    ASSERT_TRUE(store.set("optionpassword", "same"));
    EXPECT_NE(store.get("optionpassword"), first) << "each record has its own salt";
    // Replacing must also end the validity of the previous password.
    ASSERT_TRUE(store.set("optionpassword", "other"));
    EXPECT_FALSE(store.Matches("optionpassword", "same"));
    EXPECT_TRUE(store.Matches("optionpassword", "other"));
}

TEST_F(CredentialStoreTest, RemovingOrSettingEmptyDeletesTheEntryPersistently) {
    {
        CredentialStore store(file(), kFast);
        ASSERT_TRUE(store.set("optionpassword", "a"));
        ASSERT_TRUE(store.set("korvipw", "b"));
        ASSERT_TRUE(store.remove("optionpassword"));
        // Setting an empty password is a second way to delete and has to succeed like remove.
        ASSERT_TRUE(store.set("korvipw", ""));
        // Removing a key that was never there counts as success, so callers need not test for it
        // first.
        EXPECT_TRUE(store.remove("neverThere"));
    }
    CredentialStore reopened(file(), kFast);
    EXPECT_FALSE(reopened.has("optionpassword"));
    EXPECT_FALSE(reopened.has("korvipw"));
    EXPECT_FALSE(reopened.Matches("korvipw", ""));
}

TEST_F(CredentialStoreTest, AGarbageFileStartsEmptyAndIsKeptAside) {
    {
        // The block closes the file, so its text is on disk before the store reads it.
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("{not json");
    }
    CredentialStore store(file(), kFast);
    EXPECT_FALSE(store.has("optionpassword"));
    ASSERT_TRUE(store.set("optionpassword", "neu"));
    // A fresh store reads the rewritten file here. That file is valid, so this second opening sets
    // no further copy aside and the count below stays at one.
    EXPECT_TRUE(CredentialStore(file(), kFast).Matches("optionpassword", "neu"));
    EXPECT_EQ(QDir(path()).entryList({"credentials.json.unreadable-*"}).size(), 1);
}

TEST_F(CredentialStoreTest, AnUnwritableLocationReportsTheFailure) {
    // A folder in the file's place makes the write fail whatever rights the user running the test
    // has.
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be
    CredentialStore store(file(), kFast);
    EXPECT_FALSE(store.set("optionpassword", "x").isOk());
}

TEST(CredentialStoreDefaults, UseTheRecommendedScryptParameters) {
    // Lower bounds, so raising the cost later does not break this test; the exact prefix in the
    // next one would have to follow. A logN of 17 means N = 131072.
    const PasswordHash::ScryptParams defaults;
    EXPECT_GE(defaults.logN, 17);
    EXPECT_GE(defaults.r, 8);
    EXPECT_GE(defaults.p, 1);
    EXPECT_TRUE(CredentialStore::defaultFilePath().endsWith("/credentials.json"));
}

TEST(PasswordHash, RecordsWithTheRecommendedParametersVerify) {
    // Runs at full cost: scrypt needs about 128 * N * r bytes, here 128 * 131072 * 8 = 128 MiB, so
    // a lower memory limit would make this fail.
    const Result<QString> record = PasswordHash::create("tablet");
    ASSERT_TRUE(record) << record.error().toStdString();
    EXPECT_TRUE(record.value().startsWith("$scrypt$ln=17,r=8,p=1$"));
    EXPECT_TRUE(PasswordHash::verify(record.value(), "tablet"));
}

namespace {

// Salt and hash stand in the record without the trailing equals signs.
QString b64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

}  // namespace

// Published test vectors (RFC 7914 for scrypt; the common PBKDF2-HMAC-SHA256 vector), so a
// record written with other parameters, or by another version, keeps verifying.
TEST(PasswordHash, RecordsOfKnownVectorsVerifyWithTheirOwnParameters) {
    struct Case {
        QString record;
        QString password;
    };
    const QList<Case> cases = {
        {"$scrypt$ln=10,r=8,p=16$" + b64("NaCl") + "$" +
             b64(QByteArray::fromHex("fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b37"
                                     "31622eaf30d92e22a3886ff109279d9830dac727afb94a83ee6d8360cbdf"
                                     "a2cc0640")),
         "password"},
        {"$pbkdf2-sha256$i=4096$" + b64("salt") + "$" +
             b64(QByteArray::fromHex(
                 "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a")),
         "password"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PasswordHash::verify(c.record, c.password)) << c.record.toStdString();
        // A password that differs in one letter shows that a well-formed record alone is not
        // enough.
        EXPECT_FALSE(PasswordHash::verify(c.record, "Password")) << c.record.toStdString();
    }
}

TEST(PasswordHash, UnreadableOrOutOfRangeRecordsNeverMatch) {
    const Result<QString> good = PasswordHash::create("pw", kFast);
    ASSERT_TRUE(good);
    // The record begins with a dollar sign, so parts[0] is empty, parts[1] the scheme, parts[2]
    // the parameters, parts[3] the salt and parts[4] the hash.
    const QStringList parts = good.value().split('$');
    // Each entry breaks one thing, such as a missing field, an invalid salt, a missing p, an
    // unknown scheme or a single PBKDF2 round. With ln=40 the work would be 2^40 steps, so the
    // range has to be checked before deriving. The last hash is cut to 8 characters, which is 6
    // bytes.
    const QStringList bad = {
        "",
        "pw",
        "$scrypt$ln=10,r=8,p=1$",
        "$scrypt$ln=10,r=8,p=1$!!!$" + parts[4],
        "$scrypt$ln=40,r=8,p=1$" + parts[3] + "$" + parts[4],
        "$scrypt$ln=10,r=8$" + parts[3] + "$" + parts[4],
        "$md5$x$" + parts[3] + "$" + parts[4],
        "$pbkdf2-sha256$i=1$" + parts[3] + "$" + parts[4],
        "$scrypt$ln=10,r=8,p=1$" + parts[3] + "$" + parts[4].left(8),
    };
    for (const QString& record : bad) {
        EXPECT_FALSE(PasswordHash::verify(record, "pw")) << record.toStdString();
    }
    // The unchanged record still verifies, so the refusals above come from the alterations.
    EXPECT_TRUE(PasswordHash::verify(good.value(), "pw"));
}
