// The sending of the answers: the "setfragebogendata" command and its reader.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "platform/json.h"
#include "platform/logging.h"

namespace {

// Only Korvi's numeric "error" of 0 confirms: an answer without one is no confirmation.
bool Confirmed(const std::optional<nlohmann::ordered_json>& answer) {
    if (!answer || !answer->is_object()) {
        return false;
    }
    const Json::Value* error = Json::member(*answer, "error");
    // The type is tested before get, which throws on a string. Neither "0" in quotes nor 0.0
    // counts as a confirmation.
    return error != nullptr && error->is_number_integer() && error->get<long long>() == 0;
}

bool ErrorCodeIs(const std::optional<nlohmann::ordered_json>& answer, long long code) {
    const Json::Value* error =
        answer && answer->is_object() ? Json::member(*answer, "error") : nullptr;
    return error != nullptr && error->is_number_integer() && error->get<long long>() == code;
}

// Invalid UTF-8 in an answer is written as the replacement character; with the default handling
// dump would throw and nothing would be sent. Umlauts stay as they are instead of becoming
// escapes.
QString PayloadText(const nlohmann::ordered_json& payload) {
    return QString::fromStdString(
        payload.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

// Sends the answers at once, or after a fresh login when an earlier attempt has set
// sendReloginDue. In that case ReadSendRelogin sends the same payload once the login is confirmed.
// The object is taken by value, so the session and tenant written into it do not touch the
// caller's copy.
bool ESConnect::SendPatAnamnesebogenAnswer(const QString& /*iPatId*/,
                                           const QString& /*lfdfragebogen*/,
                                           nlohmann::ordered_json jsonObj) {
    // The payload carries patient and questionnaire itself.
    if (state.bAlreadyCallingEService)
        return false;
    // A copy of the login is kept for a resend, which may happen when state no longer holds it. An
    // incomplete login does not overwrite the kept one.
    if (!state.loginName.isEmpty() && !state.loginPw.isEmpty()) {
        sendLoginName = state.loginName;
        sendLoginPw = state.loginPw;
    }
    // Without a session ID nothing is sent; CheckForSession tells the user and offers to start a
    // session if the link finds the session gone.
    if (state.sessionID.isEmpty()) {
        CheckForSession();
        return false;
    }
    emit progressShown(parts.environment->GetLStr(QStringLiteral("waitMsg")));
    // A resend after a new session goes out under that session.
    jsonObj["sessionid"] = state.sessionID.toStdString();
    jsonObj["mdid"] = mdid.toStdString();
    if (sendReloginDue && !sendLoginName.isEmpty()) {
        return SendCommand(CommandTexts::login(state.sessionID, sendLoginName, sendLoginPw),
                           OfThisGeneration("login", [this, jsonObj](const QByteArray& r) {
                               ReadSendRelogin(r, jsonObj);
                           }));
    }
    return SendAnswers(jsonObj);
}

// The payload must already carry "sessionid" and "mdid", as nothing is added here. After a login
// in between it still fits, because that login ran under the same session ID.
bool ESConnect::SendAnswers(const nlohmann::ordered_json& payload) {
    return SendCommand(CommandTexts::setFragebogenData(PayloadText(payload)),
                       OfThisGeneration("setfragebogendata", [this](const QByteArray& r) {
                           ReadGetAnamResponseAnswer(r);
                       }));
}

void ESConnect::ReadSendRelogin(const QByteArray& r, const nlohmann::ordered_json& payload) {
    const std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    state.errMsg = HandleErrors(answer);
    // Cleared before SendAnswers starts the next request. Done afterwards, it would wipe out the
    // busy mark of that request.
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty() && Confirmed(answer)) {
        state.bLoginOK = true;
        sendReloginDue = false;
        NoteSessionState();
        SendAnswers(payload);
        return;
    }
    qCInfo(lcLink) << "the login before the resend was refused";
    // An answer can bring neither an error nor a confirmation, and then there is no text yet.
    // sendReloginDue stays set on this path, so the next attempt logs in again first.
    if (state.errMsg.isEmpty())
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    if (!CheckForSession())
        ShowFailure(state.errMsg, LinkRetry::None);
    NoteSessionState();
}

void ESConnect::ReadGetAnamResponseAnswer(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    state.errMsg = HandleErrors(answer);
    // A missing error text is not enough: the answers count as delivered only when the practice
    // has confirmed them, otherwise the user would be logged out with the answers lost.
    if (state.errMsg.isEmpty() && !Confirmed(answer)) {
        qCWarning(lcLink) << "the practice did not confirm the answers";
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    }
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty()) {
        // The kept login is needed only until the confirmation. On failure it stays, so that the
        // resend can log in with it.
        sendLoginName.clear();
        sendLoginPw.clear();
        sendReloginDue = false;
        emit progressShown(parts.environment->GetLStr(QStringLiteral("logout")));
        BackToLoginScreen(2.0);
        emit answersSent();
    } else {
        // The session is gone or the login refused: the next send logs in again first.
        if (state.sessionID.isEmpty() || ErrorCodeIs(answer, 4))
            sendReloginDue = true;
        if (!CheckForSession())
            ShowFailure(state.errMsg, LinkRetry::None);
    }
    NoteSessionState();
}
