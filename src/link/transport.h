#pragma once

#include "link/linkstate.h"
#include "platform/frameloop.h"
#include "platform/http/httpclient.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TransportPartner;

// The POST task: one HTTPS request to the platform, looked at once per frame, with the app
// authentication when the platform asks for it.
class Transport {
public:
    // The command reader: takes the platform's answer text.
    using CallReadResponse = std::function<void(const QByteArray& r)>;
    // What a request does when its transfer fails; `bodySent`: the whole body went out, so
    // the practice may have acted on it. Without one the partner's failure steps run.
    using CallTransferFailed = std::function<void(bool bodySent)>;

    static constexpr const char* kAuthHeader = "Halvo-Auth-Required";

    Transport(LinkState& state, FrameLoop& loop, HttpClient& http, TransportPartner& partner);

    // The caller has set the busy flag; the task is started at once, owned by `owner`.
    void start(const QString& url, const QByteArray& b, CallReadResponse callReadResponse,
               QObject* owner, CallTransferFailed callTransferFailed = {});
    Task POST(QString url, QByteArray b, CallReadResponse callReadResponse,
              CallTransferFailed callTransferFailed = {});

    static HttpClient::FormFields appAuthenticationForm();

private:
    void noteCertificateCheck(const HttpReply& reply);

    LinkState& state_;
    FrameLoop& loop_;
    HttpClient& http_;
    TransportPartner& partner_;
};
