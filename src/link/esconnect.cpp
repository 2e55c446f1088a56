#include "link/esconnect.h"

#include "link/commandenvelope.h"
#include "link/linkenvironment.h"
#include "platform/appregistry.h"
#include "platform/logging.h"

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
    Q_ASSERT(this->parts.loop && this->parts.environment);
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
    NewGeneration();
    // The form on screen still needs its staff member's password to be left.
    if (!state.uiLoaded)
        staffLogin.Forget();
    state.Reset();
    NoteSessionState();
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
    ScheduleSessionStart();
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
        SetVerbindung(IndicatorState::Green);
    if (result.errorsOccurred)
        state.bErrorsOccurred = true;
    if (result.closeSession)
        state.sessionID.clear();
    if (result.closeLogin)
        state.bLoginOK = false;
}

void ESConnect::ReadAnswer(const QByteArray& r,
                           const std::function<void(const nlohmann::ordered_json&)>& success) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    if (state.errMsg.isEmpty() && answer)
        success(*answer);
    else
        ReportCommandFailure(answer.has_value());
    state.bAlreadyCallingEService = false;
    NoteSessionState();
}

std::optional<nlohmann::ordered_json> ESConnect::OpenAnswer(const QByteArray& r) {
    std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    if (answer) {
        keyStale = false;
        SetVerbindung(IndicatorState::Green);
    } else
        ForgetStaleKey();
    return answer;
}

// Whether the practice lost our key (a restart) or only answered late cannot be told apart;
// a new lookup and session cost a round trip, a stale key costs every later command.
void ESConnect::ForgetStaleKey() {
    qCInfo(lcLink) << "no answer from the practice: the next command looks the practice up anew";
    keyStale = true;
    SetVerbindung(IndicatorState::Red);
}

// Instead of a command under a key the practice may no longer have: the lookup, after which
// the per-frame step opens a new session. The command is repeated by hand.
void ESConnect::LookUpPracticeAgain() {
    state.halvoUid.clear();
    state.sessionID.clear();
    state.bLoginOK = false;
    startSessionConnection = false;
    // The login belonged to the session gone: a form's resend logs in again first, the staff
    // screens start again from the login.
    if (!sendLoginName.isEmpty())
        sendReloginDue = true;
    if (!state.uiLoaded)
        callHook(parts.hooks.ShowLoginScreen);
    NoteSessionState();
    GetHalvoUID(parts.environment->GetTrelvoID());
}

void ESConnect::ReportCommandFailure(bool answerOpened) {
    if (!answerOpened) {
        ShowFailure(state.errMsg, LinkRetry::StartSession);
        return;
    }
    if (!CheckForSession())
        ShowFailure(state.errMsg, LinkRetry::None);
}

// An empty text after a failure would read as nothing at all.
void ESConnect::ShowFailure(const QString& text, LinkRetry retry) {
    if (text.isEmpty())
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    emit failureShown(text.isEmpty() ? state.errMsg : text, retry);
}

bool ESConnect::SendCommand(const QString& command, Transport::CallReadResponse reader,
                            Transport::CallTransferFailed failed) {
    if (state.bAlreadyCallingEService)
        return false;
    if (keyStale) {
        LookUpPracticeAgain();
        return false;
    }
    state.bAlreadyCallingEService = true;
    const Result<QByteArray> body = GetEncrpytedJSONCommand(command);
    if (!body) {
        qCWarning(lcLink).noquote() << "command not encrypted:" << body.error();
        OnTransferFailed();
        return false;
    }
    transport->start(QString::fromLatin1(LinkState::sURLSendCommand), body.value(),
                     std::move(reader), this, std::move(failed));
    return true;
}

void ESConnect::OnTransferFailed() {
    ResetState();
    state.bErrorsOccurred = true;
    state.errMsg =
        MessageText(state.sslCheckState == SSLCheckState::NOT_OK ? QStringLiteral("sslCheckFailed")
                                                                 : QStringLiteral("noConnection"));
    SetVerbindung(IndicatorState::Red);
    // Without a session the practice is looked up again: a fresh lookup, a fresh key.
    const bool lookUpAgain = state.halvoUid.isEmpty() || state.sessionID.isEmpty();
    if (state.sessionID.isEmpty()) {
        state.halvoUid.clear();
        startSessionConnection = false;
    }
    ShowFailure(state.errMsg, lookUpAgain ? LinkRetry::Lookup : LinkRetry::None);
    NoteSessionState();
}

void ESConnect::Retry(LinkRetry what) {
    switch (what) {
        case LinkRetry::Lookup:
            GetHalvoUID(parts.environment->GetTrelvoID());
            break;
        case LinkRetry::StartSession:
            StartSession(parts.environment->GetTrelvoID());
            break;
        case LinkRetry::NewSession:
            SetStartSessionConnection(false);
            break;
        case LinkRetry::None:
        case LinkRetry::AskForClientNumber:
        case LinkRetry::CorrectClientNumber:
            break;
    }
}

void ESConnect::ClearErrorText() {
    state.errMsg.clear();
}

void ESConnect::BackToLoginScreen(double delaySeconds) {
    parts.loop->start(BackToLoginScreenTask(delaySeconds, generation), this);
}

// A return scheduled for one form must not tear down a form that came after it: whatever
// started a new generation meanwhile (a teardown, a logout) has already done the return.
Task ESConnect::BackToLoginScreenTask(double time, quint64 scheduledIn) {
    co_await parts.loop->seconds(time);
    if (scheduledIn != generation) {
        qCInfo(lcLink) << "return to the login screen of an earlier form: dropped";
        co_return;
    }
    ResetState();
    state.uiLoaded = false;
    staffLogin.Forget();
    sendCheck = {};
    formLoaded.reset();
    callHook(parts.hooks.ShowLoginScreen);
    emit progressEnded();
}

void ESConnect::SetVerbindung(IndicatorState indicator) {
    if (indicator == verbindung)
        return;
    verbindung = indicator;
    emit indicatorChanged(indicator);
}

SessionState ESConnect::GetSessionState() const {
    if (!state.sessionID.isEmpty())
        return state.bLoginOK ? SessionState::LoggedIn : SessionState::SessionOpen;
    if (state.halvoUid.isEmpty())
        return SessionState::NoPractice;
    return startSessionConnection && state.bAlreadyCallingEService ? SessionState::SessionStarting
                                                                   : SessionState::PracticeKnown;
}

void ESConnect::NoteSessionState() {
    const SessionState now = GetSessionState();
    if (now == reportedState)
        return;
    reportedState = now;
    emit sessionStateChanged(now);
}
