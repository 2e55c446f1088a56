// The sending of the answers: the "setfragebogendata" command and its reader.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "platform/json.h"
#include "platform/logging.h"

#include <algorithm>

namespace {

// Only Korvi's numeric "error" of 0 confirms: an answer without one is no confirmation.
bool Confirmed(const std::optional<nlohmann::ordered_json>& answer) {
    if (!answer || !answer->is_object()) {
        return false;
    }
    const Json::Value* error = Json::member(*answer, "error");
    return error != nullptr && error->is_number_integer() && error->get<long long>() == 0;
}

// An answer that is missing, is no object or has a non-integer "error" matches no code: the text
// "4" is not the number 4.
bool ErrorCodeIs(const std::optional<nlohmann::ordered_json>& answer, long long code) {
    const Json::Value* error =
        answer && answer->is_object() ? Json::member(*answer, "error") : nullptr;
    return error != nullptr && error->is_number_integer() && error->get<long long>() == code;
}

// The replace handler puts a replacement character in place of invalid UTF-8; with the default
// strict handler dump would throw here.
QString PayloadText(const nlohmann::ordered_json& payload) {
    return QString::fromStdString(
        payload.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

// False means that nothing went out for this call, either because the link is busy or because
// there is no session yet. In the second case CheckForSession is called and the payload is not
// kept, so the caller has to send again. What to look for in the list and the login are noted
// before the session test, so they are already there for that next call.
bool ESConnect::SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                           nlohmann::ordered_json jsonObj) {
    // The payload carries patient and questionnaire itself; the two name what to look for
    // in the list should the confirmation get lost.
    if (state.bAlreadyCallingEService)
        return false;
    // While a check is due, the record of the earlier attempt stays untouched: its beforeLoad has
    // to describe the time before the first send, or that send could not be recognised in the
    // list.
    if (!sendCheck.due) {
        const bool ofTheLoadedForm = formLoaded && formLoaded->patientId == iPatId &&
                                     formLoaded->lfdfragebogen == lfdfragebogen;
        sendCheck = ofTheLoadedForm ? *formLoaded : SendCheck{false, iPatId, lfdfragebogen};
    }
    // An emptied login in the state does not overwrite the copy. The login before a resend needs
    // it, and OnAnswersConfirmed clears it.
    if (!state.loginName.isEmpty() && !state.loginPw.isEmpty()) {
        sendLoginName = state.loginName;
        sendLoginPw = state.loginPw;
    }
    if (state.sessionID.isEmpty()) {
        CheckForSession();
        return false;
    }
    emit progressShown(parts.environment->GetLStr(QStringLiteral("waitMsg")));
    // A resend after a new session goes out under that session.
    jsonObj["sessionid"] = state.sessionID.toStdString();
    jsonObj["mdid"] = mdid.toStdString();
    // The reader holds its own copy of the payload, so the answers follow from ReadSendRelogin
    // once the login is confirmed. Without a kept login name they go out directly.
    if (sendReloginDue && !sendLoginName.isEmpty()) {
        return SendCommand(
            CommandTexts::login(state.sessionID, sendLoginName, sendLoginPw),
            OfThisGeneration("login",
                             [this, jsonObj](const QByteArray& r) { ReadSendRelogin(r, jsonObj); }),
            FailureOfThisGeneration("login"));
    }
    return SendOrCheck(jsonObj);
}

// The list is asked only if an earlier send is in doubt and the state at loading is known. Without
// that state there is nothing to compare the list's date with, so the answers are simply sent.
bool ESConnect::SendOrCheck(const nlohmann::ordered_json& payload) {
    const bool listCanTell = sendCheck.due && sendCheck.loadKnown;
    return listCanTell ? AskWhetherAnswersArrived(payload) : SendAnswers(payload);
}

bool ESConnect::SendAnswers(const nlohmann::ordered_json& payload) {
    return SendCommand(
        CommandTexts::setFragebogenData(PayloadText(payload)),
        OfThisGeneration("setfragebogendata",
                         [this](const QByteArray& r) { ReadGetAnamResponseAnswer(r); }),
        FailureOfThisGeneration("setfragebogendata", [this](bool bodySent) {
            // A body that did not go out completely cannot have been stored, so a resend then
            // needs no look at the list.
            if (bodySent)
                OnSendMayHaveArrived();
        }));
}

// The protocol carries no request id: the list's date of the last answers is the only
// witness of a send whose confirmation got lost.
void ESConnect::OnSendMayHaveArrived() {
    qCInfo(lcLink) << "the answers may have arrived: the list is asked before a resend";
    sendCheck.due = true;
}

// Sends nothing of the answers yet; the payload travels in the reader, so that ReadSendCheck can
// still send it.
bool ESConnect::AskWhetherAnswersArrived(const nlohmann::ordered_json& payload) {
    return SendCommand(
        CommandTexts::searchFragebogen(state.sessionID, sendCheck.patientId, mdid),
        OfThisGeneration("searchfragebogen",
                         [this, payload](const QByteArray& r) { ReadSendCheck(r, payload); }),
        FailureOfThisGeneration("searchfragebogen"));
}

// If the list shows newer answers, the send counts as confirmed; if it does not, the payload goes
// out now. An error or an unreadable list leaves sendCheck.due set, so the next attempt asks the
// list again.
void ESConnect::ReadSendCheck(const QByteArray& r, const nlohmann::ordered_json& payload) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    // Cleared before SendAnswers may start the next request; clearing it afterwards would mark the
    // link as free while that request is running.
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty() && answer) {
        const Result<QuestionnaireList> list =
            QuestionnaireList::Read(*answer, MessageText("unknownError"));
        if (list) {
            const QDate today = QDate::currentDate();
            // Both conditions have to hold for the same entry: new answers to another
            // questionnaire say nothing about this one.
            const bool arrived = std::any_of(
                list.value().entries.begin(), list.value().entries.end(),
                [&](const QuestionnaireListEntry& entry) {
                    return entry.lfdfragebogen == sendCheck.lfdfragebogen &&
                           EarlierAnswers::Of(entry).NewSince(sendCheck.beforeLoad, today);
                });
            if (sendCheck.loadKnown && arrived) {
                qCInfo(lcLink) << "the practice has the answers already: not sent again";
                OnAnswersConfirmed();
            } else {
                // The doubt is settled by the list. If the confirmation of the new send is lost as
                // well, OnSendMayHaveArrived sets it again.
                sendCheck.due = false;
                SendAnswers(payload);
            }
            NoteSessionState();
            return;
        }
        state.errMsg = list.error();
    }
    ReportCommandFailure(answer.has_value());
    NoteSessionState();
}

// Shared end of a direct confirmation and of one found through the list. answersSent comes last,
// so a directly connected slot already finds the kept login and the check gone.
void ESConnect::OnAnswersConfirmed() {
    sendLoginName.clear();
    sendLoginPw.clear();
    sendReloginDue = false;
    sendCheck = {};
    emit progressShown(parts.environment->GetLStr(QStringLiteral("logout")));
    BackToLoginScreen(2.0);
    emit answersSent();
}

// A refused login leaves sendReloginDue set, so the next send tries the login again before the
// answers.
void ESConnect::ReadSendRelogin(const QByteArray& r, const nlohmann::ordered_json& payload) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty() && Confirmed(answer)) {
        state.bLoginOK = true;
        sendReloginDue = false;
        NoteSessionState();
        SendOrCheck(payload);
        return;
    }
    qCInfo(lcLink) << "the login before the resend was refused";
    if (state.errMsg.isEmpty())
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    ReportCommandFailure(answer.has_value());
    NoteSessionState();
}

void ESConnect::ReadGetAnamResponseAnswer(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    // No answer of the practice: it may have stored the answers and been too slow to say so.
    if (!answer)
        OnSendMayHaveArrived();
    state.errMsg = HandleErrors(answer);
    // An empty object for which HandleErrors has no text still ends here as unknownError, because
    // only an "error" of 0 confirms.
    if (state.errMsg.isEmpty() && !Confirmed(answer)) {
        qCWarning(lcLink) << "the practice did not confirm the answers";
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    }
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty()) {
        OnAnswersConfirmed();
    } else {
        // The session is gone or the login refused: the next send logs in again first.
        if (state.sessionID.isEmpty() || ErrorCodeIs(answer, 4))
            sendReloginDue = true;
        ReportCommandFailure(answer.has_value());
    }
    NoteSessionState();
}
