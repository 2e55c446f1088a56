/*
 * Runs HttpClient against a loopback server to pin down which outcomes count as an answer.
 * ArrivalServer gathers the bytes of each socket until a whole request is there, counts it and
 * responds as the chosen Behaviour says. It lives in the test's own thread, so it makes progress
 * only while a test waits or processes events. The tests compare the reply with the server's
 * counters for requests, connections and streamed bytes.
 */
#include "platform/http/httpclient.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A loopback server that counts the requests arriving on all its connections and treats each
// complete one as the test says.
class ArrivalServer : public QTcpServer {
public:
    enum class Behaviour {
        CloseWithoutAnswer,
        DeclareHugeBody,
        StreamWithoutLength,
        ExactBody,
        ServerError,
        // The first request's connection closes without answer; later ones are answered and
        // their connections kept open.
        FirstClosedThenAnswered,
    };

    // bodyBytes matters only for ExactBody; the other behaviours ignore it.
    ArrivalServer(Behaviour behaviour, qint64 bodyBytes = 0)
        : behaviour_(behaviour), bodyBytes_(bodyBytes) {
        // No port is given, so the system picks a free one and url() reads it back through
        // serverPort().
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Several sockets may be waiting when the signal comes, so the queue is emptied.
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(serverPort())); }

    int arrivals = 0;
    int connections = 0;
    qint64 bodySent = 0;
    // Ends the stream even for a client that never hangs up; a bodySent below it shows that the
    // client stopped reading early.
    static constexpr qint64 kStreamLimit = 64LL * 1024 * 1024;

private:
    // A request may arrive in pieces, so nothing is counted until the blank line after the headers
    // and the declared body are both in the buffer. With the body "x" that means headerEnd + 4 + 1
    // bytes. Until then the bytes wait in pending_ for the next readyRead.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qint64 length = 0;
        // mid(15) skips "content-length:" and trimmed() drops the space and the \r that splitting
        // at \n leaves. Without such a line the length stays 0 and the request ends with its
        // headers.
        for (const QByteArray& line : buffer.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        // The finished request has to leave the buffer, or the next one on a kept connection would
        // be read with the old one still in front.
        buffer.remove(0, headerEnd + 4 + length);
        // Counted before respond(), which recognises the first request by arrivals being 1.
        ++arrivals;
        respond(socket);
    }

    void respond(QTcpSocket* socket) {
        switch (behaviour_) {
            case Behaviour::CloseWithoutAnswer:
                socket->disconnectFromHost();
                break;
            case Behaviour::DeclareHugeBody:
                // Announces 1 GiB and sends none of it, so the client can fail this only on the
                // declared length.
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
                break;
            case Behaviour::ExactBody:
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bodyBytes_) +
                    "\r\nConnection: close\r\n\r\n" + QByteArray(bodyBytes_, 'a'));
                // disconnectFromHost() still sends what is queued before it closes, so the body
                // goes out whole.
                socket->disconnectFromHost();
                break;
            case Behaviour::ServerError:
                socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\n\r\nno");
                break;
            case Behaviour::FirstClosedThenAnswered:
                if (arrivals == 1)
                    socket->disconnectFromHost();
                else
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                break;
            case Behaviour::StreamWithoutLength:
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                // The next chunk is queued only once the previous one has left the socket's
                // buffer, so bodySent follows what the connection takes instead of running ahead
                // in memory.
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
                    if (socket->bytesToWrite() == 0)
                        streamMore(socket);
                });
                streamMore(socket);
                break;
        }
    }

    void streamMore(QTcpSocket* socket) {
        // Without a declared length the closing connection marks the end of the body; a client
        // that has gone ends the stream too.
        if (bodySent >= kStreamLimit || socket->state() != QAbstractSocket::ConnectedState) {
            socket->disconnectFromHost();
            return;
        }
        const QByteArray chunk(64 * 1024, 'b');
        bodySent += socket->write(chunk);
    }

    Behaviour behaviour_;
    qint64 bodyBytes_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

const HttpClient::Headers kPlain = {{"Content-Type", "text/plain"}};

// Keeps events running until the reply is done and gives false after 20 seconds.
bool waitUntilDone(const HttpReply& reply) {
    return QTest::qWaitFor([&] { return reply.isDone(); }, 20000);
}

}  // namespace

TEST(HttpClientLimits, APostWhoseConnectionClosesWithoutAnswerLeavesOnceAndFails) {
    using Send = std::function<std::unique_ptr<HttpReply>(HttpClient&, const QUrl&)>;
    const std::map<std::string, Send> senders = {
        {"post", [](HttpClient& c, const QUrl& u) { return c.post(u, "{\"a\":1}", kPlain); }},
        {"form",
         [](HttpClient& c, const QUrl& u) {
             return c.postForm(u, {{"k", "v"}});
         }},
    };
    for (const auto& [name, send] : senders) {
        SCOPED_TRACE(name);
        // A new server for each sender starts the arrival count at zero.
        ArrivalServer server(ArrivalServer::Behaviour::CloseWithoutAnswer);
        HttpClient client;
        const auto reply = send(client, server.url());
        ASSERT_TRUE(waitUntilDone(*reply));
        EXPECT_FALSE(reply->hasAnswer());
        EXPECT_FALSE(reply->errorText().isEmpty());
        QTest::qWait(300);  // a resend would arrive now at the latest
        EXPECT_EQ(server.arrivals, 1);
    }
}

TEST(HttpClientLimits, AnAnswerAboveTheCapFailsAsATransferFailure) {
    constexpr qint64 kCap = 256 * 1024;
    struct Case {
        const char* name;
        ArrivalServer::Behaviour behaviour;
        qint64 bodyBytes;
    };
    // Three ways past the cap of 262144 bytes: a header that announces too much, a body whose size
    // shows only while it is read, and 262145 bytes, both declared and sent.
    const Case cases[] = {
        {"declared length above the cap", ArrivalServer::Behaviour::DeclareHugeBody, 0},
        {"streamed without length", ArrivalServer::Behaviour::StreamWithoutLength, 0},
        {"one byte over", ArrivalServer::Behaviour::ExactBody, kCap + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalServer server(c.behaviour, c.bodyBytes);
        HttpClient client;
        client.setMaxAnswerBytes(kCap);
        const auto reply = client.post(server.url(), "x", kPlain);
        ASSERT_TRUE(waitUntilDone(*reply));
        EXPECT_FALSE(reply->hasAnswer());
        EXPECT_TRUE(reply->body().isEmpty());
        EXPECT_TRUE(reply->errorText().contains(QString::number(kCap)))
            << reply->errorText().toStdString();
        // Only the streaming case adds to bodySent; in the other two it stays 0.
        EXPECT_LT(server.bodySent, ArrivalServer::kStreamLimit) << "read on after the cap";
    }
}

TEST(HttpClientLimits, AnAnswerOfExactlyTheCapArrivesWhole) {
    constexpr qint64 kCap = 256 * 1024;
    // Counterpart of the one-byte-over case: the cap itself, 262144 bytes, is still allowed.
    ArrivalServer server(ArrivalServer::Behaviour::ExactBody, kCap);
    HttpClient client;
    client.setMaxAnswerBytes(kCap);
    const auto reply = client.post(server.url(), "x", kPlain);
    ASSERT_TRUE(waitUntilDone(*reply));
    ASSERT_TRUE(reply->hasAnswer()) << reply->errorText().toStdString();
    EXPECT_EQ(reply->statusCode(), 200);
    EXPECT_EQ(reply->body(), QByteArray(kCap, 'a'));
}

// Only a request without a whole answer says so; an error status is an answer.
TEST(HttpClientLimits, OnlyARequestWithoutAWholeAnswerEndsWithoutAnswer) {
    constexpr qint64 kCap = 1024;
    struct Case {
        const char* name;
        ArrivalServer::Behaviour behaviour;
        qint64 bodyBytes;
        int signalled;
    };
    const Case cases[] = {
        {"connection closed", ArrivalServer::Behaviour::CloseWithoutAnswer, 0, 1},
        {"answer over the cap", ArrivalServer::Behaviour::ExactBody, kCap + 1, 1},
        {"answer of the cap", ArrivalServer::Behaviour::ExactBody, kCap, 0},
        {"error status", ArrivalServer::Behaviour::ServerError, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalServer server(c.behaviour, c.bodyBytes);
        HttpClient client;
        client.setMaxAnswerBytes(kCap);
        const auto reply = client.post(server.url(), "x", kPlain);
        int signalled = 0;
        // Connected before the test starts waiting, so a signal sent during the wait is counted.
        QObject::connect(reply.get(), &HttpReply::endedWithoutAnswer, [&] { ++signalled; });
        ASSERT_TRUE(waitUntilDone(*reply));
        // Gives a signal that is still queued, or a surplus second one, the chance to be counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(signalled, c.signalled);
        EXPECT_EQ(reply->hasAnswer(), c.signalled == 0);
    }
}

// After a connection broke off the client starts afresh: the next requests are answered, and
// over one new connection that they share.
TEST(HttpClientLimits, RequestsAfterOneThatBrokeOffAreAnsweredOverAFreshConnection) {
    ArrivalServer server(ArrivalServer::Behaviour::FirstClosedThenAnswered);
    HttpClient client;
    const auto broken = client.post(server.url(), "1", kPlain);
    ASSERT_TRUE(waitUntilDone(*broken));
    EXPECT_FALSE(broken->hasAnswer());
    for (const char* body : {"2", "3"}) {
        SCOPED_TRACE(body);
        const auto reply = client.post(server.url(), body, kPlain);
        ASSERT_TRUE(waitUntilDone(*reply));
        EXPECT_TRUE(reply->hasAnswer()) << reply->errorText().toStdString();
        EXPECT_EQ(reply->statusCode(), 200);
        EXPECT_EQ(reply->body(), QByteArray("ok"));
    }
    // Each of the three requests arrives once, so the broken one was not sent again. Request 1
    // used the first connection, 2 and 3 the second.
    EXPECT_EQ(server.arrivals, 3);
    EXPECT_EQ(server.connections, 2);
}
