/*
 * Hashes sample passwords with PasswordHash::create and hands the stored text back to
 * PasswordHash::verify, first whole and then damaged. The same password must give a different
 * record on each call, so a record can be checked through verify but not by comparing two records
 * as text.
 */
#include "sim/passwordhash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePassword) {
    const QString stored = PasswordHash::create(QStringLiteral("Zahn&Arzt=ä"), 1000);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("Zahn")));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("Zahn&Arzt=ä"), stored));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("Zahn&Arzt=a"), stored));
    EXPECT_FALSE(PasswordHash::verify(QString(), stored));
}

TEST(PasswordHash, SamePasswordGetsAnotherSalt) {
    EXPECT_NE(PasswordHash::create(QStringLiteral("demo"), 1000),
              PasswordHash::create(QStringLiteral("demo"), 1000));
}

TEST(PasswordHash, MalformedStoredTextsNeverVerify) {
    const QString good = PasswordHash::create(QStringLiteral("demo"), 1000);
    // Cutting two characters off the end leaves the fields before it intact, so this refusal has
    // to come from the hash part.
    QString shortHash = good;
    shortHash.chop(2);
    const QString texts[] = {
        QString(),
        QStringLiteral("demo"),
        QString(good).replace(QStringLiteral("pbkdf2-sha256"), QStringLiteral("md5")),
        shortHash,
        QStringLiteral("pbkdf2-sha256$0$00$") + good.section(QLatin1Char('$'), 3),
        QStringLiteral("pbkdf2-sha256$x$") + good.section(QLatin1Char('$'), 2),
    };
    for (const QString& text : texts) {
        EXPECT_FALSE(PasswordHash::verify(QStringLiteral("demo"), text)) << qPrintable(text);
    }
}

}  // namespace
