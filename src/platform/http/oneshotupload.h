#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once and never rewound. Handed to the network stack
// unbuffered, it stops the stack from silently sending a request again after the connection
// closed without an answer: a body that cannot be reset ends that request with an error.
class OneShotUpload : public QIODevice {
    Q_OBJECT
public:
    explicit OneShotUpload(QByteArray body, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray body_;
    qint64 position_ = 0;
};
