/*
 * Serves a fixed HTTP reply to the client under test. Request bytes from each connection gather in
 * one shared buffer, and once that holds a header's blank line and ends as expected, the reply
 * goes out.
 */
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

// A loopback server that answers every request with `answer`, or never when it is empty.
class CannedServer : public QTcpServer {
public:
    explicit CannedServer(QByteArray answer) : answer(std::move(answer)) {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received += socket->readAll();
                // While expectedBodyEnd is empty, the blank line alone triggers the answer.
                if (received.contains("\r\n\r\n") && !this->answer.isEmpty() &&
                    received.endsWith(expectedBodyEnd)) {
                    socket->write(this->answer);
                    // disconnectFromHost waits until the pending reply is written before closing.
                    socket->disconnectFromHost();
                }
            });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QUrl url() const { return QUrl(base() + QStringLiteral("/x")); }

    QByteArray answer;
    QByteArray received;
    QByteArray expectedBodyEnd;
};
