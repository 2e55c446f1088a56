/*
 * Tests how KorviCommand::parse takes a command text apart. The word before the question mark and
 * the name=value pairs after it come back decoded through word() and value(), while rawArguments()
 * gives the argument text untouched for commands that carry JSON.
 */
#include "link/commandtexts.h"
#include "sim/commandparams.h"

#include <gtest/gtest.h>

namespace {

TEST(KorviCommandParse, SplitsWordAndDecodesEachNameAndValue) {
    struct Case {
        const char* text;
        const char* word;
        const char* name;
        const char* expected;
    };
    // Pairs are split before they are decoded, so "a%26b%3Dc" stays one value and becomes "a&b=c".
    // A plus sign stays a plus sign, leading spaces are kept, the first of two equal names wins
    // and a missing name reads as empty.
    const Case cases[] = {
        {"startsession?tdnumber=93000001", "startsession", "tdnumber", "93000001"},
        {"login?sessionid=ab&user=empfang&password=a%26b%3Dc", "login", "password", "a&b=c"},
        {"login?sessionid=ab&user=x%25y&password=p", "login", "user", "x%y"},
        {"login?sessionid=ab&user=a+b&password=p", "login", "user", "a+b"},
        {"login?sessionid=ab&user=a%2Bb%23c%3F&password=p", "login", "user", "a+b#c?"},
        {"searchpat?sessionId=s&patname=M%C3%BCller&patvorname=", "searchpat", "patname", "Müller"},
        {"searchpat?sessionId=s&patname=Müller&patvorname=", "searchpat", "patvorname", ""},
        {"searchfragebogen?sessionId=s&patnr=1001&fragebogenart=a&mdid= 1", "searchfragebogen",
         "mdid", " 1"},
        {"login?sessionid=first&sessionid=second", "login", "sessionid", "first"},
        {"startsession", "startsession", "tdnumber", ""},
    };
    for (const Case& c : cases) {
        const KorviCommand command = KorviCommand::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(command.word(), QString::fromUtf8(c.word)) << c.text;
        EXPECT_EQ(command.value(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.text;
    }
}

TEST(KorviCommandParse, ValuesEncodedByTheAppComeBackAsTyped) {
    const QString typed = QStringLiteral("p%ss&w=rd+#?ä ");
    const KorviCommand command = KorviCommand::parse(
        CommandTexts::login(QStringLiteral("s1"), QStringLiteral("empfang"), typed));
    EXPECT_EQ(command.value(QStringLiteral("password")), typed);
    EXPECT_EQ(command.value(QStringLiteral("user")), QStringLiteral("empfang"));
    // Had the "&w=rd" inside the password not been encoded, it would have been split off as a
    // parameter named w.
    EXPECT_FALSE(command.has(QStringLiteral("w")));
}

TEST(KorviCommandParse, AnswersKeepTheirJsonTextUndecoded) {
    const QString json = QStringLiteral(
        "{\n  \"sessionid\": \"s\",\n  \"data\": [{\"antwort\": \"50%25 & mehr\"}]\n}");
    const KorviCommand command = KorviCommand::parse(QStringLiteral("setfragebogendata?") + json);
    EXPECT_EQ(command.word(), QStringLiteral("setfragebogendata"));
    // The "%25" must not turn into "%", nor may the ampersand split the text, or the JSON would be
    // altered.
    EXPECT_EQ(command.rawArguments(), json);
}

}  // namespace
