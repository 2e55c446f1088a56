/*
 * Reads the seeded staff records from a new SimDatabase and checks them with the platform's
 * PasswordHash, which ties the seed data to the app's hashing. Changing the record format on one
 * side alone makes this fail.
 */
#include "platform/passwordhash.h"
#include "sim/simdatabase.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

class StaffPasswordsTest : public TempDirTest {};

// The seed carries hash records, never passwords; they must be readable by the app's hashing.
TEST_F(StaffPasswordsTest, SeededRecordsVerifyOnlyTheDemoPasswords) {
    auto db = SimDatabase::open(path(QStringLiteral("sim.db")),
                                QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires"));
    ASSERT_TRUE(db.isOk()) << qPrintable(db.error());
    const struct {
        const char* user;
        const char* password;
    } staff[] = {{"empfang", "demo"}, {"dr.lindner", "praxis2025"}};
    for (const auto& s : staff) {
        const std::optional<QString> record = db.value()->passwordHash(QString::fromUtf8(s.user));
        ASSERT_TRUE(record) << s.user;
        EXPECT_FALSE(record->contains(QString::fromUtf8(s.password))) << s.user;
        // The record comes first here and the password second; both are texts, so swapping them
        // would still compile.
        EXPECT_TRUE(PasswordHash::verify(*record, QString::fromUtf8(s.password))) << s.user;
        EXPECT_FALSE(PasswordHash::verify(*record, QStringLiteral("Demo"))) << s.user;
    }
    // An unknown user gives no record.
    EXPECT_FALSE(db.value()->passwordHash(QStringLiteral("niemand")));
}

}  // namespace
