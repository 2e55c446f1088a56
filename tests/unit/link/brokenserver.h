#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

// A loopback server whose answer breaks off in one of the ways a real network does: once the
// whole request has arrived it writes `answer`, and then closes the connection, resets it, or
// keeps it open without another byte.
class BrokenServer : public QTcpServer {
public:
    enum class Then { Close, Reset, Silence };

    BrokenServer(QByteArray answer, Then then) : answer(std::move(answer)), then(then) {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received += socket->readAll();
                if (!requestComplete())
                    return;
                ++requests;
                socket->write(this->answer);
                socket->flush();
                if (this->then == Then::Close)
                    socket->disconnectFromHost();
                else if (this->then == Then::Reset)
                    socket->abort();
            });
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(serverPort())); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    // The headers and as many body bytes as they declare.
    bool requestComplete() const {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        qsizetype length = 0;
        for (const QByteArray& line : received.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        return received.size() - end - 4 >= length;
    }

    QByteArray answer;
    Then then;
    QByteArray received;
    int requests = 0;
};
