#pragma once

#include "platform/http/httpreply.h"

#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <memory>
#include <utility>

class QNetworkAccessManager;

// HTTPS client that trusts exactly the certificates it is given (never the system store),
// verifies the host name and ends every request within the transfer time-out. An answer body
// above the size cap ends as a failed transfer, and a request is never sent a second time:
// when the connection closes without an answer, the request has failed.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using FormFields = QList<std::pair<QString, QString>>;

    static constexpr int kDefaultTransferTimeoutMs = 30000;
    // The largest real answer is a questionnaire with its logo in base64, well below 1 MiB.
    static constexpr qint64 kDefaultMaxAnswerBytes = 8LL * 1024 * 1024;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Starts from a fresh manager, so no connection verified against the old set is reused.
    void setTrustedCertificates(const QList<QSslCertificate>& certificates);
    const QList<QSslCertificate>& trustedCertificates() const { return trusted_; }
    void setTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }
    void setMaxAnswerBytes(qint64 bytes) { maxAnswerBytes_ = bytes; }
    // Drops open connections, e.g. when the endpoint changes.
    void clearConnections();

    std::unique_ptr<HttpReply> post(const QUrl& url, const QByteArray& body,
                                    const Headers& headers);
    // POST of URL-encoded form fields, in the given order.
    std::unique_ptr<HttpReply> postForm(const QUrl& url, const FormFields& fields);

    static QByteArray encodeForm(const FormFields& fields);

private:
    QNetworkRequest request(const QUrl& url) const;
    std::unique_ptr<HttpReply> send(QNetworkRequest request, const QByteArray& body);
    void recreateManager();

    QList<QSslCertificate> trusted_;
    int transferTimeoutMs_ = kDefaultTransferTimeoutMs;
    qint64 maxAnswerBytes_ = kDefaultMaxAnswerBytes;
    QNetworkAccessManager* manager_ = nullptr;
};
