/*
 * Finds the practice by its client number, derives a session key from the public key in the answer
 * and then opens the practice server's session, which yields the tenants and the colour. The two
 * requests are not chained directly: ReadGetParticipant stores halvoUid and key, which makes a
 * session start due, and a frame step calls StartSession once the busy flag in the shared
 * LinkState is clear. startSessionConnection marks the start as made, so the step leaves the loop
 * again. LookUpPracticeAgain resets these fields and runs the whole path anew.
 */
#include "link/session.h"

#include "link/answersending.h"
#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/crypto.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/logging.h"
#include "link/login.h"
#include "link/plaintext.h"
#include "link/platformaccess.h"
#include "platform/json.h"
#include "settings/settingskeys.h"

namespace {
// The lookup answer is plain JSON from outside: what the reader refuses is no answer.
std::optional<Json::Value> parsePlain(const QByteArray& r) {
    Result<Json::Value> parsed = Json::parseUtf8(r);
    if (!parsed)
        return std::nullopt;
    return std::move(parsed).value();
}

// Asked before memberString is used: an "id" sent as a number counts as missing.
bool hasString(const Json::Value& object, std::string_view name) {
    const Json::Value* value = Json::member(object, name);
    return value && value->is_string();
}
}  // namespace

Session::Session(LinkContext& context) : context(context) {}

bool Session::KorviSessionOK() const {
    return !context.state.sessionID.isEmpty();
}

// True as soon as the lookup has succeeded, which is before there is a session of the practice
// server; KorviSessionOK tells about that one.
bool Session::EServiceSessionOK() const {
    return !context.state.halvoUid.isEmpty();
}

QString Session::GetSessionID() const {
    return context.state.sessionID;
}

bool Session::GetStartSessionConnection() const {
    return context.state.startSessionConnection;
}

// An empty client number ends here with a prompt for it, before any request is made.
void Session::StartSessionConnection() {
    const QString trelvoId = context.environment.GetTrelvoID();
    if (trelvoId.isEmpty()) {
        CommandChannel& channel = context.link.Channel();
        channel.ShowFailure(channel.MessageText(QStringLiteral("noClientNumber")),
                            LinkRetry::AskForClientNumber);
        return;
    }
    GetHalvoUID(trelvoId);
}

// Does nothing while the link is busy or when both halvoUid and session key are present. Whoever
// wants a fresh lookup has to clear halvoUid first, as LookUpPracticeAgain does.
void Session::GetHalvoUID(const QString& trelvoId) {
    LinkState& state = context.state;
    if ((!state.halvoUid.isEmpty() && !state.sessionKey.isEmpty()) || state.bAlreadyCallingEService)
        return;
    CommandChannel& channel = context.link.Channel();
    emit context.link.progressShown(channel.Text("serverConnect"));
    context.link.Platform().GetHalvoServer();
    const QByteArray body = CommandTexts::participantLookupBody(trelvoId);
    channel.SetVerbindung(IndicatorState::Red);
    // Set before the post and cleared at the end of ReadGetParticipant, so neither a second lookup
    // nor StartSession can get in between.
    state.bAlreadyCallingEService = true;
    channel.PostPlain(QString::fromLatin1(LinkState::sURLGetParticipant), body,
                      [this](const QByteArray& r) { ReadGetParticipant(r); });
}

void Session::ShowWrongClientNumber() {
    CommandChannel& channel = context.link.Channel();
    channel.ShowFailure(channel.MessageText(QStringLiteral("wrongClientNumber")),
                        LinkRetry::CorrectClientNumber);
}

void Session::ReadGetParticipant(const QByteArray& r) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    const std::optional<nlohmann::ordered_json> answer = parsePlain(r);
    state.errMsg = channel.HandleErrors(answer);
    // With a halvoUid from an earlier lookup, an error is not blamed on the client number.
    if (!state.errMsg.isEmpty() && state.halvoUid.isEmpty())
        ShowWrongClientNumber();

    const bool usable = answer && hasString(*answer, "id") && hasString(*answer, "publicKey");
    if (state.errMsg.isEmpty() && usable) {
        // The key pair is built in a local and moved into the state only after success, so a
        // failed agreement leaves the former key and halvoUid as they were.
        EcKey keyTemp;
        const Result<QByteArray> key =
            channel.Cipher().CalcSessionKey(Json::memberString(*answer, "publicKey"), keyTemp);
        if (key) {
            state.keyStale = false;
            state.keyTemp = std::move(keyTemp);
            channel.ForgetPublicKey();
            state.sessionKey = key.value();
            state.halvoUid = Json::memberString(*answer, "id");
            emit context.link.privacyNoticeAvailable(true);
            // The link is still marked busy at this point, so the session cannot be started
            // directly; the frame step does it after the flag has been cleared below.
            ScheduleSessionStart();
        } else {
            qCWarning(lcLink).noquote() << "key agreement failed:" << key.error();
            ShowWrongClientNumber();
        }
    }
    state.bAlreadyCallingEService = false;
    channel.NoteSessionState();
}

// Passing false makes a session start due, provided that halvoUid is known. Passing true lets a
// waiting step take itself off the loop at its next Update.
void Session::SetStartSessionConnection(bool isOn) {
    context.state.startSessionConnection = isOn;
    ScheduleSessionStart();
}

bool Session::SessionStartDue() const {
    return !context.state.halvoUid.isEmpty() && !context.state.startSessionConnection;
}

// A frameStep of 0 means that no step is registered. The test for it keeps repeated calls from
// adding a second step, whose id would overwrite the first and leave that one on the loop.
void Session::ScheduleSessionStart() {
    if (frameStep == 0 && SessionStartDue())
        frameStep = context.loop.addStep([this] { Update(); }, &context.link);
}

// If StartSession goes through, it sets startSessionConnection, and the second test removes the
// step in the same call. If it returns because the link is busy, the start stays due and the step
// remains.
void Session::Update() {
    if (SessionStartDue())
        StartSession(context.environment.GetTrelvoID());
    // While the link is busy the session start waits for the next frame.
    if (!SessionStartDue() && frameStep != 0) {
        context.loop.removeStep(frameStep);
        frameStep = 0;
    }
}

void Session::StartSession(const QString& trelvoId) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService)
        return;
    CommandChannel& channel = context.link.Channel();
    // Set with the sending and not with the answer; otherwise the frame step would still find the
    // start due while the answer is awaited.
    state.startSessionConnection = true;
    emit context.link.progressShown(channel.Text("pleaseWait"));
    channel.SetVerbindung(IndicatorState::Yellow);
    channel.SendCommand(CommandTexts::startSession(trelvoId),
                        [this](const QByteArray& r) { ReadGetStartSessionResponse(r); });
    channel.NoteSessionState();
}

void Session::ReadGetStartSessionResponse(const QByteArray& r) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    const std::optional<nlohmann::ordered_json> answer = channel.OpenAnswer(r);
    state.errMsg = channel.HandleErrors(answer);
    // The tenants are recognised by position: the first member has to be an array.
    // {"list":[],"sessionid":"s"} passes, the same members in reverse order do not. This relies on
    // ordered_json, which keeps the order of the text where plain json sorts by name. empty() is
    // asked first because front() on an empty object is undefined.
    const bool hasTenants =
        answer && answer->is_object() && !answer->empty() && answer->front().is_array();
    if (hasTenants) {
        if (state.errMsg.isEmpty() && hasString(*answer, "sessionid"))
            state.sessionID = Json::memberString(*answer, "sessionid");
        context.link.Login().SetMandantDropDown(answer->front());
        AdoptPraxColor(*answer);
        if (KorviSessionOK()) {
            channel.SetVerbindung(IndicatorState::Green);
            emit context.link.progressEnded();
            if (!context.environment.hasOptionPassword())
                emit context.link.optionPasswordMissing();
        } else {
            // Tenants without a session leave nothing to log in to: the staff need the
            // reason and a way to a new session, not a closed overlay.
            channel.ShowFailure(state.errMsg, LinkRetry::NewSession);
            channel.SetVerbindung(IndicatorState::Red);
        }
    } else {
        // With a known practice, a new session is enough as the retry; without halvoUid the way
        // back has to begin at the lookup.
        if (!state.halvoUid.isEmpty())
            channel.ShowFailure(state.errMsg, LinkRetry::NewSession);
        else
            emit context.link.retryOffered(LinkRetry::Lookup);
        channel.SetVerbindung(IndicatorState::Red);
    }
    state.bAlreadyCallingEService = false;
    channel.NoteSessionState();
}

// Without a "color" member, or with the takeover switched off in the environment, both the stored
// colour and the screens stay as they are.
void Session::AdoptPraxColor(const nlohmann::ordered_json& answer) {
    LinkEnvironment& env = context.environment;
    const Json::Value* member = Json::member(answer, "color");
    if (!member || !env.GetFarbuebernahme())
        return;
    const std::optional<QString> text = PlainText(*member);
    if (!text) {
        qCWarning(lcLink) << "practice colour is no single value: ignored";
        return;
    }
    const QString& color = *text;
    if (color != env.setting(SettingsKeys::praxColor)) {
        env.setSetting(SettingsKeys::praxColor, color);
        env.GetPraxColor();
    }
    // This depends on WasUIColored alone, so the recolouring is also announced when the colour
    // equals the stored one.
    if (!env.WasUIColored()) {
        emit context.link.recolourDue();
        env.setSetting(SettingsKeys::uiColored, QStringLiteral("true"));
    }
}

// halvoUid has to be empty before GetHalvoUID, which otherwise returns at once while a session key
// is present. startSessionConnection has to be false, or the session would not be due after the
// lookup. The link must be free, since GetHalvoUID does nothing while it is busy.
void Session::LookUpPracticeAgain() {
    LinkState& state = context.state;
    state.halvoUid.clear();
    state.sessionID.clear();
    state.bLoginOK = false;
    state.startSessionConnection = false;
    // The login belonged to the session gone: a form's resend logs in again first, the staff
    // screens start again from the login.
    context.link.Sending().NoteLoginLost();
    if (!state.uiLoaded)
        emit context.link.loginScreenDue();
    context.link.Channel().NoteSessionState();
    GetHalvoUID(context.environment.GetTrelvoID());
}
