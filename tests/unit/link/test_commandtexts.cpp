/*
 * Checks the plain command texts before any encryption. Values go into a query-like string, with
 * the characters that would alter its structure percent-encoded. The questionnaire payload and the
 * participant lookup differ: the first is appended raw, the second is written as JSON.
 */
#include "link/commandtexts.h"

#include <gtest/gtest.h>

TEST(CommandTexts, OrdinaryValuesAreInsertedAsTyped) {
    EXPECT_EQ(CommandTexts::startSession("91000123"), "startsession?tdnumber=91000123");
    EXPECT_EQ(CommandTexts::login("S1", "Müller", "geheim"),
              "login?sessionid=S1&user=Müller&password=geheim");
    // The leading space of the last value must survive, as values are neither trimmed nor have
    // their spaces encoded.
    EXPECT_EQ(CommandTexts::searchFragebogen("S1", "4711", " 3"),
              "searchfragebogen?sessionId=S1&patnr=4711&fragebogenart=a&mdid= 3");
    EXPECT_EQ(
        CommandTexts::getFragebogenData("S1", "4711", "0002", "12"),
        "getfragebogendata?sessionId=S1&patnr=4711&fragebogenart=a&lfdfragebogen=0002&mdid=12");
    EXPECT_EQ(CommandTexts::searchPat("S1", "Groß", "Jörg", 50, 0),
              "searchpat?sessionId=S1&patname=Groß&patvorname=Jörg&maxcount=50&offset=0");
}

TEST(CommandTexts, CharactersThatWouldChangeTheCommandArePercentEncoded) {
    struct Case {
        QString value;
        QString encoded;
    };
    // The percent sign is encoded as well, otherwise a typed "%26" could not be told from an
    // encoded ampersand. Umlauts, spaces, slash, semicolon and colon pass unchanged.
    const Case cases[] = {
        {"a&b", "a%26b"},
        {"a=b", "a%3Db"},
        {"50%", "50%25"},
        {"a+b", "a%2Bb"},
        {"#1", "%231"},
        {"wer?", "wer%3F"},
        {"&password=x", "%26password%3Dx"},
        {"ä ö/ü;:", "ä ö/ü;:"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandTexts::encodeValue(c.value), c.encoded) << c.value.toStdString();
}

TEST(CommandTexts, AUserNameWithAnAmpersandCannotInjectAParameter) {
    const QString command = CommandTexts::login("S1", "eve&password=x", "p&w");
    EXPECT_EQ(command, "login?sessionid=S1&user=eve%26password%3Dx&password=p%26w");
    // Two ampersands separate the three parameters; a third would mean that a value had added one.
    EXPECT_EQ(command.count('&'), 2);
}

TEST(CommandTexts, AnswerPayloadFollowsTheQuestionMarkUnchanged) {
    EXPECT_EQ(CommandTexts::setFragebogenData(R"({"a":"x&y=z"})"),
              R"(setfragebogendata?{"a":"x&y=z"})");
}

TEST(CommandTexts, ParticipantLookupBodyIsAJsonArrayOfTheClientNumber) {
    EXPECT_EQ(CommandTexts::participantLookupBody("92001234"), QByteArray(R"(["92001234"])"));
    // The quote and the backslash are escaped, so the bracket after the quote stays inside the
    // string.
    EXPECT_EQ(CommandTexts::participantLookupBody("1\"]2\\"), QByteArray(R"(["1\"]2\\"])"));
    EXPECT_EQ(CommandTexts::participantLookupBody("Zahnärzte"),
              QString(R"(["Zahnärzte"])").toUtf8());
}
