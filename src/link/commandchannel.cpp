#include "link/commandchannel.h"

#include "link/commandenvelope.h"
#include "link/crypto.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/logging.h"
#include "link/session.h"

CommandChannel::CommandChannel(LinkContext& context)
    : context(context),
      transport(std::make_unique<Transport>(context.state, context.loop, context.http, *this)) {}

CommandChannel::~CommandChannel() = default;

void CommandChannel::ResetCipher() {
    crypto = std::make_unique<Crypto>();
}

Crypto& CommandChannel::Cipher() {
    if (!crypto)
        crypto = std::make_unique<Crypto>();
    return *crypto;
}

QString CommandChannel::MessageText(const QString& key) const {
    return context.environment.GetLMStr(key);
}

QString CommandChannel::Text(const QString& key) const {
    return context.environment.GetLStr(key);
}

QString CommandChannel::halvoServer() const {
    return context.state.halvoServerAddress;
}

Result<QByteArray> CommandChannel::GetEncrpytedJSONCommand(const QString& data) {
    LinkState& state = context.state;
    const Result<QByteArray> payload = Cipher().EncryptWithAES(data, state.sessionKey);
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

std::optional<nlohmann::ordered_json> CommandChannel::DecryptResponse(const QByteArray& r) const {
    return CommandEnvelope::openResponse(r, context.state.sessionKey);
}

QString CommandChannel::HandleErrors(const std::optional<nlohmann::ordered_json>& obj) {
    LinkState& state = context.state;
    if (!state.connectErrors)
        state.connectErrors = ErrorClassifier::buildConnectErrors();
    const ErrorClassifier classifier(*state.connectErrors,
                                     [this](const QString& key) { return MessageText(key); });
    const ClassifierContext known{state.sslCheckState, !state.sessionID.isEmpty(), GetVerbindung()};
    const ClassifiedAnswer result = classifier.classify(obj, known);
    ApplyClassification(result);
    return result.text;
}

void CommandChannel::ApplyClassification(const ClassifiedAnswer& result) {
    LinkState& state = context.state;
    if (result.indicatorGreen)
        SetVerbindung(IndicatorState::Green);
    if (result.errorsOccurred)
        state.bErrorsOccurred = true;
    if (result.closeSession)
        state.sessionID.clear();
    if (result.closeLogin)
        state.bLoginOK = false;
}

void CommandChannel::ReadAnswer(const QByteArray& r,
                                const std::function<void(const nlohmann::ordered_json&)>& success) {
    LinkState& state = context.state;
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    if (state.errMsg.isEmpty() && answer)
        success(*answer);
    else
        ReportCommandFailure(answer.has_value());
    state.bAlreadyCallingEService = false;
    NoteSessionState();
}

std::optional<nlohmann::ordered_json> CommandChannel::OpenAnswer(const QByteArray& r) {
    std::optional<nlohmann::ordered_json> answer = DecryptResponse(r);
    if (answer) {
        context.state.keyStale = false;
        SetVerbindung(IndicatorState::Green);
    } else
        ForgetStaleKey();
    return answer;
}

// Whether the practice lost our key (a restart) or only answered late cannot be told apart;
// a new lookup and session cost a round trip, a stale key costs every later command.
void CommandChannel::ForgetStaleKey() {
    qCInfo(lcLink) << "no answer from the practice: the next command looks the practice up anew";
    context.state.keyStale = true;
    SetVerbindung(IndicatorState::Red);
}

QString CommandChannel::ErrorText() const {
    return context.state.errMsg;
}

void CommandChannel::ReportCommandFailure(bool answerOpened) {
    if (!answerOpened) {
        ShowFailure(context.state.errMsg, LinkRetry::StartSession);
        return;
    }
    if (!CheckForSession())
        ShowFailure(context.state.errMsg, LinkRetry::None);
}

void CommandChannel::ShowFailure(const QString& text, LinkRetry retry) {
    LinkState& state = context.state;
    if (text.isEmpty())
        state.errMsg = MessageText(QStringLiteral("unknownError"));
    emit context.link.failureShown(text.isEmpty() ? state.errMsg : text, retry);
}

bool CommandChannel::CheckForSession() {
    LinkState& state = context.state;
    if (!state.sessionID.isEmpty())
        return false;
    SetVerbindung(IndicatorState::Red);
    ShowFailure(MessageText(QStringLiteral("connectionError")),
                state.halvoUid.isEmpty() ? LinkRetry::Lookup : LinkRetry::StartSession);
    return true;
}

bool CommandChannel::SendCommand(const QString& command, Transport::CallReadResponse reader,
                                 Transport::CallTransferFailed failed) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService)
        return false;
    if (state.keyStale) {
        context.link.Session().LookUpPracticeAgain();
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
                     std::move(reader), &context.link, std::move(failed));
    return true;
}

void CommandChannel::PostPlain(const QString& url, const QByteArray& body,
                               Transport::CallReadResponse reader) {
    transport->start(url, body, std::move(reader), &context.link);
}

void CommandChannel::OnTransferFailed() {
    LinkState& state = context.state;
    context.link.ResetState();
    state.bErrorsOccurred = true;
    state.errMsg =
        MessageText(state.sslCheckState == SSLCheckState::NOT_OK ? QStringLiteral("sslCheckFailed")
                                                                 : QStringLiteral("noConnection"));
    SetVerbindung(IndicatorState::Red);
    // Without a session the practice is looked up again: a fresh lookup, a fresh key.
    const bool lookUpAgain = state.halvoUid.isEmpty() || state.sessionID.isEmpty();
    if (state.sessionID.isEmpty()) {
        state.halvoUid.clear();
        state.startSessionConnection = false;
    }
    ShowFailure(state.errMsg, lookUpAgain ? LinkRetry::Lookup : LinkRetry::None);
    NoteSessionState();
}

void CommandChannel::SetVerbindung(IndicatorState indicator) {
    if (indicator == verbindung)
        return;
    verbindung = indicator;
    emit context.link.indicatorChanged(indicator);
}

SessionState CommandChannel::GetSessionState() const {
    const LinkState& state = context.state;
    if (!state.sessionID.isEmpty())
        return state.bLoginOK ? SessionState::LoggedIn : SessionState::SessionOpen;
    if (state.halvoUid.isEmpty())
        return SessionState::NoPractice;
    return state.startSessionConnection && state.bAlreadyCallingEService
               ? SessionState::SessionStarting
               : SessionState::PracticeKnown;
}

void CommandChannel::NoteSessionState() {
    const SessionState now = GetSessionState();
    if (now == reportedState)
        return;
    reportedState = now;
    emit context.link.sessionStateChanged(now);
}
