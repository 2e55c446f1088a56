/*
 * Runs answers of the practice server through the classifier and compares the text, the error flag
 * and the side effects it derives from them. A classifier is built from the real code table and a
 * small message lookup defined here, and is then given an answer together with a context of
 * certificate state, open session and indicator colour. The context can change the result: a
 * failed certificate check overrides the answer, and the indicator turns green only from certain
 * colours. Nothing is kept between calls, so the rows of a table do not influence each other.
 */
#include "link/errorclassifier.h"

#include <QStringList>

#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {
// Every message key known except "korvias_DatabaseError", to show the fallback for a key the
// message table lacks.
QString messageText(const QString& key) {
    static const QStringList known = {"korvias_InputMissing",
                                      "korvias_QueryEmpty",
                                      "korvias_TDNumberUnknown",
                                      "korvias_LoginWrong",
                                      "korvias_SessionsIDUnknown",
                                      "korvias_SessionIDTimeout",
                                      "sslCheckFailed",
                                      "timeOut",
                                      "unknownError"};
    // The angle brackets tell a text found in the table from one copied out of the answer, such as
    // "practice offline". An unknown key gives a null string, and that is what makes the
    // classifier fall back to unknownError.
    return known.contains(key) ? QStringLiteral("<%1>").arg(key) : QString();
}

ErrorClassifier classifier() {
    return ErrorClassifier(ErrorClassifier::buildConnectErrors(), messageText);
}

// The defaults leave nothing in the context that could change the text: the certificate check
// passed and a session is open. Tests that depend on the context build their own.
ClassifierContext openSession(IndicatorState indicator = IndicatorState::Yellow) {
    return {SSLCheckState::OK, true, indicator};
}
}  // namespace

TEST(ErrorClassifier, AnswersAreClassifiedIntoTextsAndSideEffects) {
    struct Case {
        const char* answer;  // nullptr: no answer, or one that could not be opened
        QString text;
        bool errorsOccurred;
        bool closeSession;
        bool closeLogin;
    };
    // Codes 1 to 4 close nothing, and 5 and 6 close the session only. Whatever is not a usable
    // integer code closes session and login, even where the error object yields a known text, as
    // ParticipantNotFoundException does. The type of the value counts: 5 is a known code, but "5"
    // and 5.0 are unknown errors, and "0" is no success. A missing answer is reported as a
    // time-out and closes nothing.
    const Case cases[] = {
        {nullptr, "<timeOut>", true, false, false},
        {R"({"sessionid": "S"})", "", false, false, false},
        {R"({"error": 0})", "", false, false, false},
        {R"({"error": 1})", "<korvias_InputMissing>", true, false, false},
        {R"({"error": 2})", "<korvias_QueryEmpty>", true, false, false},
        {R"({"error": 3})", "<korvias_TDNumberUnknown>", true, false, false},
        {R"({"error": 4})", "<korvias_LoginWrong>", true, false, false},
        {R"({"error": 5})", "<korvias_SessionsIDUnknown>", true, true, false},
        {R"({"error": 6})", "<korvias_SessionIDTimeout>", true, true, false},
        // Known code whose key the message table lacks.
        {R"({"error": 7})", "<unknownError>", true, true, true},
        {R"({"error": 99})", "<unknownError>", true, true, true},
        {R"({"error": "5"})", "<unknownError>", true, true, true},
        {R"({"error": "0"})", "<unknownError>", true, true, true},
        {R"({"error": 5.0})", "<unknownError>", true, true, true},
        {R"({"error": {"type": "com.trelvo.security.exceptions.ParticipantNotFoundException",
                       "message": "no such participant"}})",
         "<korvias_TDNumberUnknown>", true, true, true},
        {R"({"error": {"type": "com.halvo.tandor.information.contract.PushNotificationException",
                       "message": "java.util.concurrent.TimeoutException"}})",
         "<timeOut>", true, true, true},
        {R"({"error": {"type": "com.halvo.tandor.information.contract.PushNotificationException",
                       "message": "practice offline"}})",
         "practice offline", true, true, true},
        {R"({"error": {"message": "Wartung bis 14 Uhr"}})", "Wartung bis 14 Uhr", true, true, true},
        {R"({"error": {"message": ""}})", "<unknownError>", true, true, true},
        {R"({"error": {"type": "x"}})", "<unknownError>", true, true, true},
        {R"({"error": null})", "<unknownError>", true, true, true},
        // Only a string or a number is ever written out of an error value.
        {R"({"error": [5]})", "<unknownError>", true, true, true},
        {R"({"error": true})", "<unknownError>", true, true, true},
        {R"({"error": {"message": 42}})", "42", true, true, true},
        {R"({"error": {"message": ["Wartung"]}})", "<unknownError>", true, true, true},
        {R"({"error": {"message": {"text": "x"}}})", "<unknownError>", true, true, true},
        {R"({"error": {"type": ["com.trelvo.security.exceptions.ParticipantNotFoundException"]}})",
         "<unknownError>", true, true, true},
    };
    const ErrorClassifier errors = classifier();
    for (const auto& c : cases) {
        // An empty optional is how the classifier is told that there is no answer. It differs from
        // a JSON null, which would be an answer without an error.
        std::optional<json> answer;
        if (c.answer)
            answer = json::parse(c.answer);
        const ClassifiedAnswer result = errors.classify(answer, openSession());
        const std::string label = c.answer ? c.answer : "none";
        EXPECT_EQ(result.text, c.text) << label;
        EXPECT_EQ(result.errorsOccurred, c.errorsOccurred) << label;
        EXPECT_EQ(result.closeSession, c.closeSession) << label;
        EXPECT_EQ(result.closeLogin, c.closeLogin) << label;
    }
}

TEST(ErrorClassifier, AFailedCertificateCheckOutweighsEveryAnswer) {
    // Session and indicator are set so that code 0 would turn the indicator green if the
    // certificate check had passed. The EXPECT_FALSE on indicatorGreen therefore proves that the
    // check comes first.
    const ClassifierContext context{SSLCheckState::NOT_OK, true, IndicatorState::White};
    // Error 5 would otherwise close the session, and {} would otherwise count as success. Here all
    // of them end with the same text and without side effects.
    for (const char* text : {R"({"error": 0})", R"({"error": 5})", R"({})"}) {
        const ClassifiedAnswer result = classifier().classify(json::parse(text), context);
        EXPECT_EQ(result.text, "<sslCheckFailed>") << text;
        EXPECT_FALSE(result.closeSession) << text;
        EXPECT_FALSE(result.indicatorGreen) << text;
    }
    // Without an answer the text would be timeOut, but the certificate failure outweighs that too.
    EXPECT_EQ(classifier().classify(std::nullopt, context).text, "<sslCheckFailed>");
}

TEST(ErrorClassifier, CodeZeroTurnsTheIndicatorGreenOnlyFromWhiteOrYellowWithASession) {
    struct Case {
        IndicatorState indicator;
        bool sessionOpen;
        bool green;
    };
    // Red and Green stay as they are even with an open session, and Yellow without a session does
    // not change either. Both conditions have to hold.
    const Case cases[] = {
        {IndicatorState::White, true, true},    {IndicatorState::Yellow, true, true},
        {IndicatorState::Red, true, false},     {IndicatorState::Green, true, false},
        {IndicatorState::Yellow, false, false},
    };
    const json answer = json::parse(R"({"error": 0})");
    for (const auto& c : cases) {
        const ClassifierContext context{SSLCheckState::OK, c.sessionOpen, c.indicator};
        EXPECT_EQ(classifier().classify(answer, context).indicatorGreen, c.green)
            << int(c.indicator) << " session " << c.sessionOpen;
    }
    // An answer without an error member is a success as well, yet only an explicit code 0 turns
    // the indicator green.
    EXPECT_FALSE(classifier().classify(json::parse("{}"), openSession()).indicatorGreen);
}

TEST(ErrorClassifier, TheErrorTableMapsTheEightCodes) {
    // The codes are text keys, "0" to "7". Code 7 is in this table, so its unknownError in the
    // classification test comes from the message lookup and not from a missing code.
    const auto table = ErrorClassifier::buildConnectErrors();
    EXPECT_EQ(table.size(), 8u);
    EXPECT_EQ(table.at("0"), "korvias_OK");
    EXPECT_EQ(table.at("4"), "korvias_LoginWrong");
    EXPECT_EQ(table.at("7"), "korvias_DatabaseError");
}
