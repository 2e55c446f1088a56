#include "platform/http/httpclient.h"

#include "platform/http/oneshotupload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    recreateManager();
}

HttpClient::~HttpClient() = default;

void HttpClient::setTrustedCertificates(const QList<QSslCertificate>& certificates) {
    trusted_ = certificates;
    recreateManager();
}

void HttpClient::clearConnections() {
    manager_->clearConnectionCache();
}

void HttpClient::recreateManager() {
    if (manager_) {
        // Requests under the old trusted set end now, not when the manager is deleted.
        for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>())
            reply->abort();
        manager_->deleteLater();
    }
    manager_ = new QNetworkAccessManager(this);
}

QNetworkRequest HttpClient::request(const QUrl& url) const {
    QNetworkRequest request(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Replacing the CA list also switches off loading the system's roots on demand.
    ssl.setCaCertificates(trusted_);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    request.setTransferTimeout(transferTimeoutMs_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The stack's HTTP/2 path never asks the body whether it may go out again; on HTTP/1.1
    // the one-shot body keeps every request to a single attempt.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

std::unique_ptr<HttpReply> HttpClient::post(const QUrl& url, const QByteArray& body,
                                            const Headers& headers) {
    QNetworkRequest r = request(url);
    for (const auto& [name, value] : headers)
        r.setRawHeader(name, value);
    return send(std::move(r), body);
}

std::unique_ptr<HttpReply> HttpClient::postForm(const QUrl& url, const FormFields& fields) {
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader,
                QByteArrayLiteral("application/x-www-form-urlencoded"));
    return send(std::move(r), encodeForm(fields));
}

// The body goes out unbuffered from a device that cannot be rewound, with its length
// declared: when a connection closes without an answer the stack cannot resend the request
// and the request fails instead of arriving twice.
std::unique_ptr<HttpReply> HttpClient::send(QNetworkRequest request, const QByteArray& body) {
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* upload = new OneShotUpload(body);
    QNetworkReply* reply = manager_->post(request, upload);
    upload->setParent(reply);
    auto answer = std::make_unique<HttpReply>(reply, maxAnswerBytes_);
    // A connection whose transfer broke off is not used again. The manager's cache also keeps
    // some kilobytes for each broken connection (Qt 6.4) until it is cleared: a day of lost
    // connections would pile them up. The link sends one request at a time, so nothing else
    // is in flight.
    connect(answer.get(), &HttpReply::endedWithoutAnswer, this, &HttpClient::clearConnections);
    return answer;
}

QByteArray HttpClient::encodeForm(const FormFields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}
