// The session part of the link: finding the practice on the platform and opening the
// practice server's session.
#include "link/commandtexts.h"
#include "link/connectionindicator.h"
#include "link/esconnect.h"
#include "link/linkcolors.h"
#include "link/linkenvironment.h"
#include "link/overlaybutton.h"
#include "platform/logging.h"
#include "settings/messageoverlay.h"

namespace {
const char* const kNoClientNumber =
    "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein.";
const char* const kWrongClientNumber =
    "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
    "Versuchen Sie es bitte noch einmal.";

std::optional<nlohmann::ordered_json> parsePlain(const QByteArray& r) {
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(r.begin(), r.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

QString stringOf(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}
}  // namespace

void ESConnect::StartSessionConnection() {
    const QString trelvoId = parts.environment->GetTrelvoID();
    if (trelvoId.isEmpty()) {
        parts.overlay->SetText(QString::fromUtf8(kNoClientNumber), true);
        OverlayButton::addHandler(*parts.overlay, [this] { callHook(parts.hooks.CallOptions); });
        OverlayButton::addHandler(*parts.overlay,
                                  [this] { parts.overlay->CloseFortschrittText(); });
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
    parts.overlay->SetText(parts.environment->GetLStr("serverConnect"), false);
    GetHalvoServer();
    const QByteArray body = CommandTexts::participantLookupBody(trelvoId);
    SetVerbindung(LinkColors::red());
    state.bAlreadyCallingEService = true;
    transport->start(
        QString::fromLatin1(LinkState::sURLGetParticipant), body,
        [this](const QByteArray& r) { ReadGetParticipant(r); }, this);
}

void ESConnect::ShowWrongClientNumber() {
    MessageOverlay& overlay = *parts.overlay;
    overlay.ResetAllListeners();
    overlay.SetText(QString::fromUtf8(kWrongClientNumber), true);
    OverlayButton::addHandler(overlay, [this] { callHook(parts.hooks.CallOptions); });
    OverlayButton::addHandler(overlay, [this] { parts.overlay->CloseFortschrittText(); });
}

void ESConnect::ReadGetParticipant(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = parsePlain(r);
    state.errMsg = HandleErrors(answer);
    if (!state.errMsg.isEmpty() && state.halvoUid.isEmpty())
        ShowWrongClientNumber();

    const bool usable = answer && answer->is_object() && answer->contains("id") &&
                        answer->contains("publicKey") && (*answer)["id"].is_string() &&
                        (*answer)["publicKey"].is_string();
    if (state.errMsg.isEmpty() && usable) {
        if (!crypto)
            crypto = std::make_unique<Crypto>();
        EcKey keyTemp;
        const Result<QByteArray> key =
            crypto->CalcSessionKey(stringOf((*answer)["publicKey"]), keyTemp);
        if (key) {
            state.keyTemp = std::move(keyTemp);
            publicKeyText.clear();
            state.sessionKey = key.value();
            state.halvoUid = stringOf((*answer)["id"]);
            callHook(parts.hooks.ShowDatenschutz, true);
        } else {
            qCWarning(lcLink).noquote() << "key agreement failed:" << key.error();
            ShowWrongClientNumber();
        }
    }
    state.bAlreadyCallingEService = false;
}

void ESConnect::Update() {
    if (!state.halvoUid.isEmpty() && !startSessionConnection)
        StartSession(parts.environment->GetTrelvoID());
}

void ESConnect::StartSession(const QString& trelvoId) {
    if (state.bAlreadyCallingEService)
        return;
    startSessionConnection = true;
    parts.overlay->SetText(parts.environment->GetLStr("pleaseWait"), false);
    SetVerbindung(LinkColors::yellow());
    SendCommand(CommandTexts::startSession(trelvoId),
                [this](const QByteArray& r) { ReadGetStartSessionResponse(r); });
}

void ESConnect::ReadGetStartSessionResponse(const QByteArray& r) {
    const std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    state.errMsg = HandleErrors(answer);
    const bool hasTenants =
        answer && answer->is_object() && !answer->empty() && answer->front().is_array();
    if (hasTenants) {
        if (state.errMsg.isEmpty() && answer->contains("sessionid") &&
            (*answer)["sessionid"].is_string())
            state.sessionID = stringOf((*answer)["sessionid"]);
        SetMandantDropDown(answer->front());
        AdoptPraxColor(*answer);
        SetVerbindung(LinkColors::green());
        if (parts.overlay->IsOpen())
            parts.overlay->CloseFortschrittText();
        if (!parts.environment->hasOptionPassword())
            callHook(parts.hooks.OpenCreateAppPassword);
    } else {
        MessageOverlay& overlay = *parts.overlay;
        overlay.ResetAllListeners();
        if (!state.halvoUid.isEmpty()) {
            overlay.SetText(state.errMsg, true);
            OverlayButton::addHandler(overlay, [this] { startSessionConnection = false; });
        } else {
            overlay.SetButtonText(QStringLiteral("Erneut Versuchen"));
            OverlayButton::addHandler(overlay,
                                      [this] { GetHalvoUID(parts.environment->GetTrelvoID()); });
        }
        SetVerbindung(LinkColors::red());
    }
    state.bAlreadyCallingEService = false;
}

void ESConnect::AdoptPraxColor(const nlohmann::ordered_json& answer) {
    LinkEnvironment& env = *parts.environment;
    if (!answer.contains("color") || !env.GetFarbuebernahme())
        return;
    const QString color =
        QString::fromStdString(answer["color"].dump()).remove(QLatin1Char('"')).trimmed();
    if (color != env.setting("PraxColor")) {
        env.setSetting("PraxColor", color);
        env.GetPraxColor();
    }
    if (!env.WasUIColored()) {
        callHook(parts.hooks.ColorUI);
        env.setSetting("uiColored", "true");
    }
}

bool ESConnect::CheckForSession() {
    if (KorviSessionOK())
        return false;
    SetVerbindung(LinkColors::red());
    MessageOverlay& overlay = *parts.overlay;
    overlay.SetText(QStringLiteral("Fehler bei der Verbindung."), true);
    overlay.ResetAllListeners();
    overlay.SetButtonText(QStringLiteral("Erneut Versuchen"));
    OverlayButton::addHandler(overlay, [this] { StartSession(parts.environment->GetTrelvoID()); });
    return true;
}
