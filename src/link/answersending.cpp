/*
 * Sends a filled questionnaire and avoids sending it twice when a confirmation got lost.
 * SendPatAnamnesebogenAnswer needs a session, puts a login first if one is due, and then lets
 * SendOrCheck choose between sending and asking the list. Replies arrive later in the Read
 * methods, which carry the payload on to the next step. The steps share sendCheck and
 * loginHeldForSend in the link state and sendReloginDue here; success clears them in
 * OnAnswersConfirmed, while a failure leaves what the next attempt needs.
 */
#include "link/answersending.h"

#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkstate.h"
#include "link/logging.h"
#include "link/login.h"
#include "link/questionnairelist.h"
#include "link/requestgeneration.h"
#include "platform/json.h"

#include <algorithm>

namespace {

// Only Korvi's numeric "error" of 0 confirms: an answer without one is no confirmation.
bool Confirmed(const std::optional<nlohmann::ordered_json>& answer) {
    // The type matters as well as the value: {"error": 0} confirms, while "0" as text, 0.0 or a
    // missing member does not.
    if (!answer || !answer->is_object()) {
        return false;
    }
    const Json::Value* error = Json::member(*answer, "error");
    return error != nullptr && error->is_number_integer() && error->get<long long>() == 0;
}

// As strict about the type as Confirmed; without an answer no code matches.
bool ErrorCodeIs(const std::optional<nlohmann::ordered_json>& answer, long long code) {
    const Json::Value* error =
        answer && answer->is_object() ? Json::member(*answer, "error") : nullptr;
    return error != nullptr && error->is_number_integer() && error->get<long long>() == code;
}

QString PayloadText(const nlohmann::ordered_json& payload) {
    // Umlauts stay as UTF-8 instead of becoming escapes, and bytes that are not valid UTF-8 are
    // replaced, where dump would otherwise throw.
    return QString::fromStdString(
        payload.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

AnswerSending::AnswerSending(LinkContext& context) : context(context) {}

bool AnswerSending::SendCheckDue() const {
    return context.state.sendCheck.due;
}

void AnswerSending::NoteLoginLost() {
    // A lost login matters here only while a form still waits for its confirmation.
    if (context.state.loginHeldForSend)
        sendReloginDue = true;
}

void AnswerSending::Forget() {
    context.state.loginHeldForSend = false;
    sendReloginDue = false;
    context.state.sendCheck = {};
    // Forget also drops the loaded form, which OnAnswersConfirmed leaves in place.
    context.state.formLoaded.reset();
}

// Returns false when another call is running or the session is missing. The payload is not queued
// in either case, so the caller has to send again.
bool AnswerSending::SendPatAnamnesebogenAnswer(const QString& iPatId, const QString& lfdfragebogen,
                                               nlohmann::ordered_json jsonObj) {
    LinkState& state = context.state;
    // The payload carries patient and questionnaire itself; the two name what to look for
    // in the list should the confirmation get lost.
    if (state.bAlreadyCallingEService)
        return false;
    // A record that is due describes the list before the unconfirmed send, so it must not be
    // overwritten by a retry. Otherwise it is taken from the loaded form if both ids match. With
    // form "12" loaded and "13" being sent, a bare record is made, and SendOrCheck later sends
    // without asking.
    if (!state.sendCheck.due) {
        const std::optional<SendCheck>& loaded = state.formLoaded;
        const bool ofTheLoadedForm =
            loaded && loaded->patientId == iPatId && loaded->lfdfragebogen == lfdfragebogen;
        state.sendCheck =
            ofTheLoadedForm ? *loaded : SendCheck{false, iPatId, lfdfragebogen, false, {}};
    }
    // The login stays with the form until Korvi confirms it, whatever resets meanwhile.
    if (!state.loginName.isEmpty() && !state.loginPw.isEmpty())
        state.loginHeldForSend = true;
    CommandChannel& channel = context.link.Channel();
    // A login that is due waits in sendReloginDue until a call finds a session.
    if (state.sessionID.isEmpty()) {
        channel.CheckForSession();
        return false;
    }
    emit context.link.progressShown(channel.Text(QStringLiteral("waitMsg")));
    // A resend after a new session goes out under that session.
    jsonObj["sessionid"] = state.sessionID.toStdString();
    // jsonObj is this call's own copy, so the caller's payload keeps its values.
    jsonObj["mdid"] = context.link.Login().GetMdid().toStdString();
    // The answers follow only once the login is confirmed. The handler captures the payload by
    // value because the reply comes after this call has returned. A failed login needs no special
    // handler: no answers have gone out, so nothing can have arrived.
    if (sendReloginDue && state.loginHeldForSend && !state.loginName.isEmpty()) {
        RequestGeneration& generations = context.link.Generations();
        return channel.SendCommand(
            CommandTexts::login(state.sessionID, state.loginName, state.loginPw),
            generations.OfThisGeneration(
                "login", [this, jsonObj](const QByteArray& r) { ReadSendRelogin(r, jsonObj); }),
            generations.FailureOfThisGeneration("login"));
    }
    return SendOrCheck(jsonObj);
}

bool AnswerSending::SendOrCheck(const nlohmann::ordered_json& payload) {
    const SendCheck& check = context.state.sendCheck;
    // Asking helps only if the state before loading is known to compare with. Due without
    // loadKnown therefore sends straight away, as does a first send.
    const bool listCanTell = check.due && check.loadKnown;
    return listCanTell ? AskWhetherAnswersArrived(payload) : SendAnswers(payload);
}

bool AnswerSending::SendAnswers(const nlohmann::ordered_json& payload) {
    // On failure bodySent decides: if the body never left, a plain resend cannot double the
    // answers; if it did, the list has to be asked first.
    RequestGeneration& generations = context.link.Generations();
    return context.link.Channel().SendCommand(
        CommandTexts::setFragebogenData(PayloadText(payload)),
        generations.OfThisGeneration("setfragebogendata",
                                     [this](const QByteArray& r) { ReadGetAnamResponseAnswer(r); }),
        generations.FailureOfThisGeneration("setfragebogendata", [this](bool bodySent) {
            if (bodySent)
                OnSendMayHaveArrived();
        }));
}

// The protocol carries no request id: the list's date of the last answers is the only
// witness of a send whose confirmation got lost.
void AnswerSending::OnSendMayHaveArrived() {
    qCInfo(lcLink) << "the answers may have arrived: the list is asked before a resend";
    context.state.sendCheck.due = true;
}

bool AnswerSending::AskWhetherAnswersArrived(const nlohmann::ordered_json& payload) {
    // A failure here leaves `due` set, so the next attempt asks again instead of sending blindly.
    RequestGeneration& generations = context.link.Generations();
    return context.link.Channel().SendCommand(
        CommandTexts::searchFragebogen(context.state.sessionID, context.state.sendCheck.patientId,
                                       context.link.Login().GetMdid()),
        generations.OfThisGeneration(
            "searchfragebogen",
            [this, payload](const QByteArray& r) { ReadSendCheck(r, payload); }),
        generations.FailureOfThisGeneration("searchfragebogen"));
}

void AnswerSending::ReadSendCheck(const QByteArray& r, const nlohmann::ordered_json& payload) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    const std::optional<nlohmann::ordered_json> answer = channel.OpenAnswer(r);
    state.errMsg = channel.HandleErrors(answer);
    // Cleared before the follow-up send below, so that the new command does not start while the
    // flag still marks this one as running.
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty() && answer) {
        const Result<QuestionnaireList> list =
            QuestionnaireList::Read(*answer, channel.MessageText("unknownError"));
        if (list) {
            const SendCheck& check = state.sendCheck;
            const QDate today = QDate::currentDate();
            // One entry is enough, but it must be the same questionnaire and carry answers newer
            // than those noted before loading. New answers to another form of the same patient do
            // not count.
            const bool arrived =
                std::any_of(list.value().entries.begin(), list.value().entries.end(),
                            [&](const QuestionnaireListEntry& entry) {
                                return entry.lfdfragebogen == check.lfdfragebogen &&
                                       EarlierAnswers::Of(entry).NewSince(check.beforeLoad, today);
                            });
            // sendCheck is shared and read again when the reply arrives, so loadKnown is tested
            // here too.
            if (check.loadKnown && arrived) {
                qCInfo(lcLink) << "the practice has the answers already: not sent again";
                // This resets sendCheck, which `check` refers to, so `check` is not to be read
                // afterwards.
                OnAnswersConfirmed();
            } else {
                // The doubt is settled before the resend; if that send too ends without a
                // confirmation, OnSendMayHaveArrived raises it again.
                state.sendCheck.due = false;
                SendAnswers(payload);
            }
            channel.NoteSessionState();
            return;
        }
        state.errMsg = list.error();
    }
    // Reached when the list could not be read or reported an error. Nothing is sent and `due`
    // stays set, since the question is still open.
    channel.ReportCommandFailure(answer.has_value());
    channel.NoteSessionState();
}

void AnswerSending::OnAnswersConfirmed() {
    // The flags are cleared before the signals and the return to the login screen, so code that
    // runs from those finds no send pending, and a NoteLoginLost on the way has no effect.
    context.state.loginHeldForSend = false;
    sendReloginDue = false;
    context.state.sendCheck = {};
    emit context.link.progressShown(context.link.Channel().Text(QStringLiteral("logout")));
    context.link.BackToLoginScreen(2.0);
    emit context.link.answersSent();
}

void AnswerSending::ReadSendRelogin(const QByteArray& r, const nlohmann::ordered_json& payload) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    const std::optional<nlohmann::ordered_json> answer = channel.OpenAnswer(r);
    state.errMsg = channel.HandleErrors(answer);
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty() && Confirmed(answer)) {
        state.bLoginOK = true;
        // Cleared before going on, so a later retry does not log in once more without need.
        sendReloginDue = false;
        channel.NoteSessionState();
        SendOrCheck(payload);
        return;
    }
    // sendReloginDue stays set, so the next attempt begins with the login again.
    qCInfo(lcLink) << "the login before the resend was refused";
    // An answer can lack both an error text and the confirming 0; it still has to show a message.
    if (state.errMsg.isEmpty())
        state.errMsg = channel.MessageText(QStringLiteral("unknownError"));
    channel.ReportCommandFailure(answer.has_value());
    channel.NoteSessionState();
}

void AnswerSending::ReadGetAnamResponseAnswer(const QByteArray& r) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    const std::optional<nlohmann::ordered_json> answer = channel.OpenAnswer(r);
    // No answer of the practice: it may have stored the answers and been too slow to say so.
    if (!answer)
        OnSendMayHaveArrived();
    // An answer that reports an error does not set `due`: the practice has replied, so the next
    // attempt may send directly.
    state.errMsg = channel.HandleErrors(answer);
    if (state.errMsg.isEmpty() && !Confirmed(answer)) {
        qCWarning(lcLink) << "the practice did not confirm the answers";
        state.errMsg = channel.MessageText(QStringLiteral("unknownError"));
    }
    // The call counts as finished before either outcome is handled, since both may lead on to
    // further steps.
    state.bAlreadyCallingEService = false;
    if (state.errMsg.isEmpty()) {
        OnAnswersConfirmed();
    } else {
        // The session is gone or the login refused: the next send logs in again first.
        if (state.sessionID.isEmpty() || ErrorCodeIs(answer, 4))
            sendReloginDue = true;
        channel.ReportCommandFailure(answer.has_value());
    }
    channel.NoteSessionState();
}
