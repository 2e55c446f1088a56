// The session part of the link: finding the practice on the platform and opening the
// practice server's session.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "link/plaintext.h"
#include "platform/json.h"
#include "platform/logging.h"
#include "settings/settingskeys.h"

namespace {
// The lookup answer is plain JSON from outside: what the reader refuses is no answer.
std::optional<Json::Value> parsePlain(const QByteArray& r) {
    Result<Json::Value> parsed = Json::parseUtf8(r);
    if (!parsed)
        return std::nullopt;
    return std::move(parsed).value();
}

bool hasString(const Json::Value& object, std::string_view name) {
    const Json::Value* value = Json::member(object, name);
    return value && value->is_string();
}
}  // namespace

void ESConnect::StartSessionConnection() {
    const QString trelvoId = parts.environment->GetTrelvoID();
    if (trelvoId.isEmpty()) {
        ShowFailure(MessageText(QStringLiteral("noClientNumber")), LinkRetry::AskForClientNumber);
        return;
    }
    GetHalvoUID(trelvoId);
}

void ESConnect::GetHalvoServer() {
    const QString chosen = endpoints.choose(parts.environment->GetTrelvoID(), halvoServerAddress);
    if (chosen == halvoServerAddress)
        return;
    halvoServerAddress = chosen;
    http->clearConnections();
}

void ESConnect::GetHalvoUID(const QString& trelvoId) {
    if ((!state.halvoUid.isEmpty() && !state.sessionKey.isEmpty()) || state.bAlreadyCallingEService)
        return;
    emit progressShown(parts.environment->GetLStr("serverConnect"));
    GetHalvoServer();
    const QByteArray body = CommandTexts::participantLookupBody(trelvoId);
    SetVerbindung(IndicatorState::Red);
    state.bAlreadyCallingEService = true;
    transport->start(
        QString::fromLatin1(LinkState::sURLGetParticipant), body,
        [this](const QByteArray& r) { ReadGetParticipant(r); }, this);
}

void ESConnect::ShowWrongClientNumber() {
    ShowFailure(MessageText(QStringLiteral("wrongClientNumber")), LinkRetry::CorrectClientNumber);
}

void ESConnect::ReadGetParticipant(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = parsePlain(r);
    state.errMsg = HandleErrors(answer);
    if (!state.errMsg.isEmpty() && state.halvoUid.isEmpty())
        ShowWrongClientNumber();

    const bool usable = answer && hasString(*answer, "id") && hasString(*answer, "publicKey");
    if (state.errMsg.isEmpty() && usable) {
        if (!crypto)
            crypto = std::make_unique<Crypto>();
        EcKey keyTemp;
        const Result<QByteArray> key =
            crypto->CalcSessionKey(Json::memberString(*answer, "publicKey"), keyTemp);
        if (key) {
            keyStale = false;
            state.keyTemp = std::move(keyTemp);
            publicKeyText.clear();
            state.sessionKey = key.value();
            state.halvoUid = Json::memberString(*answer, "id");
            callHook(parts.hooks.ShowDatenschutz, true);
            ScheduleSessionStart();
        } else {
            qCWarning(lcLink).noquote() << "key agreement failed:" << key.error();
            ShowWrongClientNumber();
        }
    }
    state.bAlreadyCallingEService = false;
    NoteSessionState();
}

void ESConnect::SetStartSessionConnection(bool isOn) {
    startSessionConnection = isOn;
    ScheduleSessionStart();
}

bool ESConnect::SessionStartDue() const {
    return !state.halvoUid.isEmpty() && !startSessionConnection;
}

void ESConnect::ScheduleSessionStart() {
    if (frameStep == 0 && SessionStartDue())
        frameStep = parts.loop->addStep([this] { Update(); }, this);
}

void ESConnect::Update() {
    if (SessionStartDue())
        StartSession(parts.environment->GetTrelvoID());
    // While the link is busy the session start waits for the next frame.
    if (!SessionStartDue() && frameStep != 0) {
        parts.loop->removeStep(frameStep);
        frameStep = 0;
    }
}

void ESConnect::StartSession(const QString& trelvoId) {
    if (state.bAlreadyCallingEService)
        return;
    startSessionConnection = true;
    emit progressShown(parts.environment->GetLStr("pleaseWait"));
    SetVerbindung(IndicatorState::Yellow);
    SendCommand(CommandTexts::startSession(trelvoId),
                [this](const QByteArray& r) { ReadGetStartSessionResponse(r); });
    NoteSessionState();
}

void ESConnect::ReadGetStartSessionResponse(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    const bool hasTenants =
        answer && answer->is_object() && !answer->empty() && answer->front().is_array();
    if (hasTenants) {
        if (state.errMsg.isEmpty() && hasString(*answer, "sessionid"))
            state.sessionID = Json::memberString(*answer, "sessionid");
        SetMandantDropDown(answer->front());
        AdoptPraxColor(*answer);
        if (KorviSessionOK()) {
            SetVerbindung(IndicatorState::Green);
            emit progressEnded();
            if (!parts.environment->hasOptionPassword())
                callHook(parts.hooks.OpenCreateAppPassword);
        } else {
            // Tenants without a session leave nothing to log in to: the staff need the
            // reason and a way to a new session, not a closed overlay.
            ShowFailure(state.errMsg, LinkRetry::NewSession);
            SetVerbindung(IndicatorState::Red);
        }
    } else {
        if (!state.halvoUid.isEmpty())
            ShowFailure(state.errMsg, LinkRetry::NewSession);
        else
            emit retryOffered(LinkRetry::Lookup);
        SetVerbindung(IndicatorState::Red);
    }
    state.bAlreadyCallingEService = false;
    NoteSessionState();
}

void ESConnect::AdoptPraxColor(const nlohmann::ordered_json& answer) {
    LinkEnvironment& env = *parts.environment;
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
    if (!env.WasUIColored()) {
        callHook(parts.hooks.ColorUI);
        env.setSetting(SettingsKeys::uiColored, QStringLiteral("true"));
    }
}

bool ESConnect::CheckForSession() {
    if (KorviSessionOK())
        return false;
    SetVerbindung(IndicatorState::Red);
    ShowFailure(MessageText(QStringLiteral("connectionError")),
                state.halvoUid.isEmpty() ? LinkRetry::Lookup : LinkRetry::StartSession);
    return true;
}
