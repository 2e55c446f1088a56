/*
 * Sends real requests over local sockets and checks what the client reports and what reached the
 * server. Each test starts a canned server with a fixed reply, or a port where nobody listens, and
 * posts to it. It then runs the event loop until the reply is done and only after that reads the
 * results. The failure cases tell an answer with an error status, which is still an answer, from a
 * request that ended without one.
 */
#include "platform/http/httpclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include "cannedserver.h"

#include <gtest/gtest.h>

namespace {
// Network progress needs a running event loop, so the wait processes events instead of sleeping.
// Asking isDone once more at the end makes an expired wait return false.
bool waitUntilDone(const HttpReply& reply, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!reply.isDone() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return reply.isDone();
}
}  // namespace

TEST(HttpClient, AnyHttpAnswerCountsAsAnAnswerWhateverItsStatus) {
    CannedServer server(
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 7\r\n"
        "halvo-auth-required: https://auth.example/form\r\nConnection: close\r\n\r\n{\"a\":1}");
    // Tells the server which bytes end the request body, so that it can recognise a complete
    // request.
    server.expectedBodyEnd = "[\"91\"]";
    HttpClient client;
    const auto reply = client.post(
        server.url(), "[\"91\"]", {{"Content-Type", "text/plain"}, {"Accept", "application/json"}});
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_TRUE(reply->hasAnswer());
    EXPECT_EQ(reply->statusCode(), 500);
    EXPECT_EQ(reply->body(), "{\"a\":1}");
    // The server sent this name in lower case, so the lookup has to ignore case.
    EXPECT_EQ(reply->header("Halvo-Auth-Required"), "https://auth.example/form");
    EXPECT_EQ(reply->certificateCheck(), CertificateCheck::NotChecked);
    EXPECT_TRUE(server.received.startsWith("POST /x HTTP/1.1\r\n"));
    EXPECT_TRUE(server.received.contains("Content-Type: text/plain\r\n"));
    EXPECT_TRUE(server.received.contains("Accept: application/json\r\n"));
}

TEST(HttpClient, FormFieldsAreSentUrlEncodedInTheirOrder) {
    const HttpClient::FormFields fields = {
        {"app_id", "korvi.online"}, {"locale", "de_DE"}, {"device_id", ""}, {"x y", "a&b=c+ä"}};
    // A blank becomes %20 and not a plus sign, a real plus becomes %2B, and ä is sent as its two
    // UTF-8 bytes C3 A4. An empty field keeps its name and equals sign.
    EXPECT_EQ(HttpClient::encodeForm(fields),
              "app_id=korvi.online&locale=de_DE&device_id=&x%20y=a%26b%3Dc%2B%C3%A4");

    CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    server.expectedBodyEnd = "device_id=";
    HttpClient client;
    // Leaves out the fourth field, so that the body ends with the empty device_id the server waits
    // for.
    const auto reply = client.postForm(server.url(), fields.mid(0, 3));
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_EQ(reply->body(), "ok");
    EXPECT_TRUE(server.received.contains("Content-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(server.received.endsWith("app_id=korvi.online&locale=de_DE&device_id="));
}

TEST(HttpClient, ARefusedConnectionEndsWithoutAnswer) {
    quint16 port = 0;
    {
        // The probe finds a free port and gives it back at the end of this block, so nobody
        // listens there when the client connects.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    HttpClient client;
    const auto reply = client.post(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), "x", {});
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_FALSE(reply->hasAnswer());
    EXPECT_FALSE(reply->errorText().isEmpty());
}

TEST(HttpClient, ASilentServerIsCutOffByTheTransferTimeOut) {
    CannedServer server{QByteArray()};
    HttpClient client;
    // Far below the ten seconds of waitUntilDone, so the request is ended by the client and not by
    // the patience of the test.
    client.setTransferTimeout(300);
    const auto reply = client.post(server.url(), "x", {});
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_FALSE(reply->hasAnswer());
}

TEST(HttpClient, ANewTrustedSetEndsRequestsOfTheOldManager) {
    CannedServer server{QByteArray()};
    HttpClient client;
    const auto reply = client.post(server.url(), "x", {});
    // The request is still open here because the server sends nothing. Replacing the set, even by
    // an empty one, has to finish the reply instead of leaving its owner waiting.
    client.setTrustedCertificates({});
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_FALSE(reply->hasAnswer());
}
