#pragma once

#include "platform/http/certificatecheck.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// One request in flight, polled once per frame. Destroying it aborts the request. The body is
// read as it arrives; one that would exceed maxBodyBytes ends the request without answer, and
// so does a transfer that broke off (a lost connection, a body shorter than declared, the
// transfer time-out): a part of an answer is no answer.
class HttpReply : public QObject {
    Q_OBJECT
public:
    HttpReply(QNetworkReply* reply, qint64 maxBodyBytes);
    ~HttpReply() override;

    bool isDone() const { return done_; }
    // A whole HTTP answer arrived, whatever its status code.
    bool hasAnswer() const { return hasAnswer_; }
    // The whole request body went out: without an answer, the server may have acted on it.
    bool bodySent() const { return bodySent_; }
    int statusCode() const { return statusCode_; }
    const QByteArray& body() const { return body_; }
    QByteArray header(const QByteArray& name) const;
    // Why no answer arrived; empty when one did.
    const QString& errorText() const { return errorText_; }
    CertificateCheck certificateCheck() const { return check_; }

signals:
    // The request ended without a whole answer: the transfer broke off or was cut off here.
    void endedWithoutAnswer();

private:
    void finish();
    void readArrived();
    void failTooLarge();
    void noteUpload(qint64 sent, qint64 total);

    QPointer<QNetworkReply> reply_;
    qint64 maxBodyBytes_;
    bool done_ = false;
    bool hasAnswer_ = false;
    bool bodySent_ = false;
    int statusCode_ = 0;
    QByteArray body_;
    QList<std::pair<QByteArray, QByteArray>> headers_;
    QString errorText_;
    CertificateCheck check_ = CertificateCheck::NotChecked;
};
