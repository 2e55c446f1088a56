#include "link/errorclassifier.h"

#include "platform/json.h"

namespace {
const char* const kParticipantNotFound =
    "com.trelvo.security.exceptions.ParticipantNotFoundException";
const char* const kPushNotification =
    "com.halvo.tandor.information.contract.PushNotificationException";
const char* const kTimeoutException = "java.util.concurrent.TimeoutException";

// The text of a string member as it stands, of a number member its JSON text; empty for
// anything else, which is never written out.
QString stringMember(const Json::Value& value, const char* name) {
    const Json::Value* member = Json::member(value, name);
    if (!member || !(member->is_string() || member->is_number()))
        return QString();
    return Json::valueText(*member);
}

// The error code as the error table spells it: a number or a string as JSON text (so the
// string "5" keeps its quotes); empty for anything else, which no table row matches.
QString codeText(const Json::Value& error) {
    return error.is_number() || error.is_string() ? Json::dumpCompact(error) : QString();
}
}  // namespace

ErrorClassifier::ConnectErrors ErrorClassifier::buildConnectErrors() {
    return {{"0", "korvias_OK"},
            {"1", "korvias_InputMissing"},
            {"2", "korvias_QueryEmpty"},
            {"3", "korvias_TDNumberUnknown"},
            {"4", "korvias_LoginWrong"},
            {"5", "korvias_SessionsIDUnknown"},
            {"6", "korvias_SessionIDTimeout"},
            {"7", "korvias_DatabaseError"}};
}

ErrorClassifier::ErrorClassifier(ConnectErrors connectErrors, TextLookup messageText)
    : connectErrors_(std::move(connectErrors)), messageText_(std::move(messageText)) {}

ClassifiedAnswer ErrorClassifier::classify(const std::optional<nlohmann::ordered_json>& obj,
                                           const ClassifierContext& context) const {
    ClassifiedAnswer result;
    if (context.sslCheckState == SSLCheckState::NOT_OK) {
        result.text = messageText_(QStringLiteral("sslCheckFailed"));
        return result;
    }
    if (!obj) {
        result.errorsOccurred = true;
        result.text = messageText_(QStringLiteral("timeOut"));
        return result;
    }
    const Json::Value* member = Json::member(*obj, "error");
    if (!member)
        return result;

    const Json::Value& error = *member;
    const QString code = codeText(error);
    if (code == QLatin1String("0")) {
        const bool undecided = context.indicator == IndicatorState::White ||
                               context.indicator == IndicatorState::Yellow;
        result.indicatorGreen = undecided && context.sessionOpen;
        return result;
    }

    result.errorsOccurred = true;
    result.closeSession = code == QLatin1String("5") || code == QLatin1String("6");
    const auto key = connectErrors_.find(code);
    if (key != connectErrors_.end()) {
        result.text = messageText_(key->second);
        if (!result.text.isEmpty())
            return result;
    }
    return classifyUnknown(error);
}

ClassifiedAnswer ErrorClassifier::classifyUnknown(const nlohmann::ordered_json& error) const {
    ClassifiedAnswer result;
    result.errorsOccurred = true;
    result.closeSession = true;
    result.closeLogin = true;
    const QString type = stringMember(error, "type");
    if (type == QLatin1String(kParticipantNotFound)) {
        result.text = messageText_(QStringLiteral("korvias_TDNumberUnknown"));
    } else if (type == QLatin1String(kPushNotification) &&
               stringMember(error, "message") == QLatin1String(kTimeoutException)) {
        result.text = messageText_(QStringLiteral("timeOut"));
    } else if (!stringMember(error, "message").isEmpty()) {
        // An empty message would read as success; it falls through to the generic text.
        result.text = stringMember(error, "message");
    } else {
        result.text = messageText_(QStringLiteral("unknownError"));
    }
    return result;
}
