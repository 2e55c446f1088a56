/*
 * Runs a platform request as a coroutine on the frame loop: it posts the body, waits frame by
 * frame and, if the answer carries the authentication header, posts one form to the address given
 * there. Each run ends in a single call: the reader, the request's own failure callback or,
 * without one, the partner's OnTransferFailed. The certificate result and the cleared error fields
 * go into the shared LinkState on the way.
 */
#include "link/transport.h"

#include "link/logging.h"
#include "link/transportpartner.h"

#include <QUrl>

#include <memory>

Transport::Transport(LinkState& state, FrameLoop& loop, HttpClient& http, TransportPartner& partner)
    : state_(state), loop_(loop), http_(http), partner_(partner) {}

void Transport::start(const QString& url, const QByteArray& b, CallReadResponse callReadResponse,
                      QObject* owner, CallTransferFailed callTransferFailed) {
    loop_.start(POST(url, b, std::move(callReadResponse), std::move(callTransferFailed)), owner);
}

HttpClient::FormFields Transport::appAuthenticationForm() {
#ifdef Q_OS_ANDROID
    const QString platform = QStringLiteral("Android");
#else
    const QString platform = QStringLiteral("iOS");
#endif
    return {{"app_id", "korvi.online"},
            {"app_version", "1.0"},
            {"app_platform", platform},
            {"locale", "de_DE"},
            {"device_id", ""}};
}

// NotChecked without an answer changes nothing, so the result of the previous request stays in
// place.
void Transport::noteCertificateCheck(const HttpReply& reply) {
    switch (reply.certificateCheck()) {
        case CertificateCheck::Passed:
            state_.sslCheckState = SSLCheckState::OK;
            break;
        case CertificateCheck::Failed:
            state_.sslCheckState = SSLCheckState::NOT_OK;
            break;
        case CertificateCheck::NotChecked:
            // An answer over a kept-alive connection was verified at its handshake.
            if (reply.hasAnswer())
                state_.sslCheckState = SSLCheckState::OK;
            break;
    }
}

// The parameters are taken by value because the coroutine outlives the call to start; references
// would dangle after the first co_await.
Task Transport::POST(QString url, QByteArray b, CallReadResponse callReadResponse,
                     CallTransferFailed callTransferFailed) {
    co_await loop_.nextFrame();
    state_.errMsg.clear();
    state_.bErrorsOccurred = false;

    const QUrl address(partner_.halvoServer() + QLatin1Char('/') + url);
    const std::unique_ptr<HttpReply> r =
        http_.post(address, b, {{"Content-Type", "text/plain"}, {"Accept", "application/json"}});
    while (!r->isDone())
        co_await loop_.nextFrame();
    noteCertificateCheck(*r);

    bool failed = !r->hasAnswer();
    // An authentication demand is an answer: the command itself was not delivered.
    const bool bodySent = failed && r->bodySent();
    if (failed)
        qCInfo(lcLink) << "request to" << url << "failed:" << r->errorText();
    QByteArray response = r->body();

    const QByteArray authAddress = failed ? QByteArray() : r->header(kAuthHeader);
    if (!authAddress.isEmpty()) {
        const QUrl authUrl(QString::fromUtf8(authAddress), QUrl::StrictMode);
        // Only an HTTPS address is followed; it passes the same certificate check.
        if (!authUrl.isValid() || authUrl.scheme() != QLatin1String("https") ||
            authUrl.host().isEmpty()) {
            qCWarning(lcLink) << "app authentication address refused:" << authAddress;
            failed = true;
        } else {
            const std::unique_ptr<HttpReply> loginRequest =
                http_.postForm(authUrl, appAuthenticationForm());
            while (!loginRequest->isDone())
                co_await loop_.nextFrame();
            noteCertificateCheck(*loginRequest);
            // From here on the form's outcome counts and its body is what the reader gets. If the
            // command was answered but the form fails, failed is true while bodySent stays false,
            // so SendAnswers does not treat its answers as possibly delivered.
            failed = !loginRequest->hasAnswer();
            if (failed)
                qCInfo(lcLink) << "app authentication failed:" << loginRequest->errorText();
            else
                response = loginRequest->body();
        }
    }

    if (failed) {
        // The request's own callback replaces the partner's steps, which is why
        // FailureOfThisGeneration calls OnTransferFailed itself.
        if (callTransferFailed)
            callTransferFailed(bodySent);
        else
            partner_.OnTransferFailed();
        co_return;
    }
    // The reader must be set: calling an empty std::function throws.
    callReadResponse(response);
}
