/*
 * Turns the signals of one network reply into a state that can be polled. Body bytes gather in
 * readArrived while the transfer runs; finish or failTooLarge then settles the result and sets
 * done_, after which all three return at once when called again. Both emit endedWithoutAnswer when
 * there is no whole answer, whereas a reply destroyed early only leaves an error text.
 */
#include "platform/http/httpreply.h"

#include <QNetworkReply>
#include <QSslError>

HttpReply::HttpReply(QNetworkReply* reply, qint64 maxBodyBytes)
    : reply_(reply), maxBodyBytes_(maxBodyBytes) {
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        // A Failed outcome stays, even if encrypted is emitted after the certificate errors.
        if (check_ == CertificateCheck::NotChecked)
            check_ = CertificateCheck::Passed;
    });
    // The errors are never ignored: the handshake fails and the request ends without answer.
    connect(reply, &QNetworkReply::sslErrors, this,
            [this](const QList<QSslError>&) { check_ = CertificateCheck::Failed; });
    // A declared length above the cap ends the request before any of the body is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBodyBytes_)
            failTooLarge();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpReply::noteUpload);
    connect(reply, &QNetworkReply::readyRead, this, &HttpReply::readArrived);
    connect(reply, &QNetworkReply::finished, this, &HttpReply::finish);
    // The manager may go away with its replies (a new trusted set); the request then ends.
    connect(reply, &QObject::destroyed, this, [this] {
        // A result already settled outlives the reply.
        if (done_)
            return;
        errorText_ = QStringLiteral("request cancelled");
        done_ = true;
    });
    // A reply that finished before the connections were made will not signal again, so its result
    // is taken here.
    if (reply->isFinished())
        finish();
}

HttpReply::~HttpReply() {
    if (!reply_)
        return;
    // Disconnecting comes first: abort() emits finished, which would otherwise run finish() on an
    // object being destroyed.
    reply_->disconnect(this);
    if (!reply_->isFinished())
        reply_->abort();
    reply_->deleteLater();
}

QByteArray HttpReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers_)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

namespace {
// Errors of the connection itself, as against those the stack derives from an HTTP status
// (404, 500 ...), whose answer did arrive whole.
bool transferBrokeOff(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::NoError)
        return false;
    const int code = int(error);
    // Qt numbers connection and proxy errors below ContentAccessDenied (201), so one comparison
    // covers both; ContentNotFoundError (203) does not count as broken off.
    const bool networkOrProxy = code < int(QNetworkReply::ContentAccessDenied);
    return networkOrProxy || error == QNetworkReply::ContentReSendError ||
           error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}
}  // namespace

void HttpReply::noteUpload(qint64 sent, qint64 total) {
    if (total > 0 && sent >= total)
        bodySent_ = true;
}

void HttpReply::finish() {
    if (done_ || !reply_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status alone is not enough: a 200 whose connection drops within the body is no answer,
    // while a complete 404 is one.
    hasAnswer_ = status.isValid() && !transferBrokeOff(reply_->error());
    statusCode_ = hasAnswer_ ? status.toInt() : 0;
    if (hasAnswer_) {
        readArrived();
        // This last read may have passed the cap; failTooLarge has then settled the result and
        // emitted the signal.
        if (done_)
            return;
        headers_ = reply_->rawHeaderPairs();
    } else {
        body_.clear();
        errorText_ = reply_->errorString();
        if (errorText_.isEmpty())
            errorText_ = QStringLiteral("no answer");
    }
    done_ = true;
    if (!hasAnswer_)
        emit endedWithoutAnswer();
}

void HttpReply::readArrived() {
    if (done_ || !reply_)
        return;
    const qint64 available = reply_->bytesAvailable();
    // The cap itself is allowed: with a cap of 100 and 90 bytes held, 10 more are taken and 11 end
    // the request.
    if (body_.size() + available > maxBodyBytes_) {
        failTooLarge();
        return;
    }
    body_ += reply_->read(available);
}

void HttpReply::failTooLarge() {
    if (done_)
        return;
    done_ = true;
    // finish() may already have set the answer fields before its last read led here, so they are
    // taken back.
    hasAnswer_ = false;
    statusCode_ = 0;
    body_.clear();
    headers_.clear();
    errorText_ = QStringLiteral("answer larger than %1 bytes").arg(maxBodyBytes_);
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    emit endedWithoutAnswer();
}
