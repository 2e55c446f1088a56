#include "link/esconnect.h"

#include "link/commandenvelope.h"
#include "link/connectionindicator.h"
#include "link/linkcolors.h"
#include "link/linkenvironment.h"
#include "link/overlaybutton.h"
#include "platform/appregistry.h"
#include "platform/logging.h"
#include "settings/messageoverlay.h"

#include <QFile>

// Resources of a static library must be registered by name.
static void initCertificateResources() {
#ifdef ANAMNESE_HAVE_CERTIFICATES
    Q_INIT_RESOURCE(certificates);
#endif
}

ESConnect::ESConnect(Parts parts, QObject* parent)
    : QObject(parent),
      parts(std::move(parts)),
      halvoServerAddress(endpoints.production),
      http(new HttpClient(this)) {
    // The composition root always hands these in; without them nothing can work.
    Q_ASSERT(this->parts.loop && this->parts.overlay && this->parts.environment);
    transport = std::make_unique<Transport>(state, *this->parts.loop, *http, *this);
}

ESConnect::~ESConnect() = default;

ESConnect* ESConnect::Instance() {
    return AppRegistry::find<ESConnect>();
}

void ESConnect::Reset() {
    if (ESConnect* link = Instance())
        link->ResetState();
}

void ESConnect::ResetState() {
    state.Reset();
}

void ESConnect::RememberLogin(const QString& loginName, const QString& pw) {
    state.loginName = loginName;
    state.loginPw = pw;
}

void ESConnect::Start() {
    state.x509Collection.clear();
    const Status certificates = LoadCertificates(state.x509Collection);
    if (!certificates)
        qCWarning(lcLink).noquote() << "CertStore Error:" << certificates.error();
    http->setTrustedCertificates(state.x509Collection);
    crypto = std::make_unique<Crypto>();
    state.patients.clear();
    if (!state.connectErrors)
        state.connectErrors = ErrorClassifier::buildConnectErrors();
    ansicht = parts.environment->PrintLayoutSelected();
    callHook(parts.hooks.SetPrintLayout, ansicht);
    state.uiLoaded = false;
    state.bAlreadyCallingEService = false;
    startSessionConnection = false;
    parts.loop->callAfter(
        0.5, [this] { StartSessionConnection(); }, this);
    if (frameStep == 0)
        frameStep = parts.loop->addStep([this] { Update(); }, this);
    if (parts.environment->WasUIColored() && parts.environment->GetFarbuebernahme())
        callHook(parts.hooks.ColorUI);
    parts.environment->WriteStartupDefaults(
        {parts.hooks.SetSchriftgroesseToggle, parts.hooks.SetAnsichtToggle});
}

Status ESConnect::LoadCertificates(QList<QSslCertificate>& x509Collection) {
    initCertificateResources();
    for (const char* name : kCertificateResources) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            return Status::fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
        const QByteArray bytes = file.readAll();
        QList<QSslCertificate> read = QSslCertificate::fromData(bytes, QSsl::Pem);
        if (read.isEmpty())
            read = QSslCertificate::fromData(bytes, QSsl::Der);
        if (read.isEmpty() || read.first().isNull())
            return Status::fail(QStringLiteral("%1: not a certificate").arg(name));
        x509Collection << read.first();
    }
    return Status::ok();
}

void ESConnect::SetEndpoints(const Endpoints& newEndpoints) {
    endpoints = newEndpoints;
    halvoServerAddress = endpoints.production;
    http->clearConnections();
}

void ESConnect::SetTrustedCertificates(const QList<QSslCertificate>& certificates) {
    state.x509Collection = certificates;
    http->setTrustedCertificates(certificates);
}

QString ESConnect::MessageText(const QString& key) const {
    return parts.environment->GetLMStr(key);
}

Result<QByteArray> ESConnect::GetEncrpytedJSONCommand(const QString& data) {
    if (!crypto)
        crypto = std::make_unique<Crypto>();
    const Result<QByteArray> payload = crypto->EncryptWithAES(data, state.sessionKey);
    if (!payload)
        return Result<QByteArray>::fail(payload.error());
    // Every command carries the same public key until the next agreement; encoding it with
    // the curve spelled out is the dearest part of an envelope, so it is done once per key.
    if (publicKeyFor != state.keyTemp.get() || publicKeyText.isEmpty()) {
        const Result<QString> publicKey = CommandEnvelope::publicKeyText(state.keyTemp);
        if (!publicKey)
            return Result<QByteArray>::fail(publicKey.error());
        publicKeyText = publicKey.value();
        publicKeyFor = state.keyTemp.get();
    }
    return Result<QByteArray>::ok(
        CommandEnvelope::commandBody(state.halvoUid, publicKeyText, payload.value()));
}

std::optional<nlohmann::ordered_json> ESConnect::DecryptResponse(const QByteArray& r) const {
    return CommandEnvelope::openResponse(r, state.sessionKey);
}

QString ESConnect::HandleErrors(const std::optional<nlohmann::ordered_json>& obj) {
    if (!state.connectErrors)
        state.connectErrors = ErrorClassifier::buildConnectErrors();
    const ErrorClassifier classifier(*state.connectErrors,
                                     [this](const QString& key) { return MessageText(key); });
    const ClassifierContext context{state.sslCheckState, KorviSessionOK(), GetVerbindung()};
    const ClassifiedAnswer result = classifier.classify(obj, context);
    ApplyClassification(result);
    return result.text;
}

void ESConnect::ApplyClassification(const ClassifiedAnswer& result) {
    if (result.indicatorGreen)
        SetVerbindung(LinkColors::green());
    if (result.errorsOccurred)
        state.bErrorsOccurred = true;
    if (result.closeSession)
        state.sessionID.clear();
    if (result.closeLogin)
        state.bLoginOK = false;
}

void ESConnect::ReadAnswer(const QByteArray& r,
                           const std::function<void(const nlohmann::ordered_json&)>& success) {
    const std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    state.errMsg = HandleErrors(answer);
    if (state.errMsg.isEmpty() && answer)
        success(*answer);
    else if (!CheckForSession())
        parts.overlay->SetText(state.errMsg, true);
    state.bAlreadyCallingEService = false;
}

bool ESConnect::SendCommand(const QString& command, Transport::CallReadResponse reader) {
    if (state.bAlreadyCallingEService)
        return false;
    state.bAlreadyCallingEService = true;
    const Result<QByteArray> body = GetEncrpytedJSONCommand(command);
    if (!body) {
        qCWarning(lcLink).noquote() << "command not encrypted:" << body.error();
        OnTransferFailed();
        return false;
    }
    transport->start(QString::fromLatin1(LinkState::sURLSendCommand), body.value(),
                     std::move(reader), this);
    return true;
}

void ESConnect::OnTransferFailed() {
    ResetState();
    state.bErrorsOccurred = true;
    state.errMsg =
        MessageText(state.sslCheckState == SSLCheckState::NOT_OK ? QStringLiteral("sslCheckFailed")
                                                                 : QStringLiteral("noConnection"));
    SetVerbindung(LinkColors::red());
    parts.overlay->SetText(state.errMsg, true);
    if (state.halvoUid.isEmpty())
        ShowRetryLookup();
    if (state.sessionID.isEmpty()) {
        state.halvoUid.clear();
        startSessionConnection = false;
        ShowRetryLookup();
    }
}

void ESConnect::ShowRetryLookup() {
    MessageOverlay& overlay = *parts.overlay;
    overlay.ResetAllListeners();
    overlay.SetButtonText(QStringLiteral("Erneut Versuchen"));
    OverlayButton::addHandler(overlay, [this] { GetHalvoUID(parts.environment->GetTrelvoID()); });
}

void ESConnect::ClearErrorText() {
    state.errMsg.clear();
}

void ESConnect::BackToLoginScreen(double delaySeconds) {
    parts.loop->start(BackToLoginScreenTask(delaySeconds), this);
}

Task ESConnect::BackToLoginScreenTask(double time) {
    co_await parts.loop->seconds(time);
    ResetState();
    state.uiLoaded = false;
    callHook(parts.hooks.ShowLoginScreen);
    if (parts.overlay->IsOpen())
        parts.overlay->CloseFortschrittText();
}

void ESConnect::SetVerbindung(const QColor& color) {
    if (parts.verbindung)
        parts.verbindung->setColor(color);
}

QColor ESConnect::GetVerbindung() const {
    return parts.verbindung ? parts.verbindung->color() : LinkColors::white();
}
