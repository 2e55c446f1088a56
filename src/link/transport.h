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

    static constexpr const char* kAuthHeader = "Halvo-Auth-Required";

    Transport(LinkState& state, FrameLoop& loop, HttpClient& http, TransportPartner& partner);

    // The caller has set the busy flag; the task is started at once, owned by `owner`.
    void start(const QString& url, const QByteArray& b, CallReadResponse callReadResponse,
               QObject* owner);
    Task POST(QString url, QByteArray b, CallReadResponse callReadResponse);

    static HttpClient::FormFields appAuthenticationForm();

private:
    void noteCertificateCheck(const HttpReply& reply);

    LinkState& state_;
    FrameLoop& loop_;
    HttpClient& http_;
    TransportPartner& partner_;
};
