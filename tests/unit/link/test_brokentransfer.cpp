// A transfer that breaks off is a failed transfer, whatever status line came before the break:
// the link must never read part of an answer as the answer.
#include "brokenserver.h"
#include "link/commandchannel.h"
#include "link/platformaccess.h"
#include "linkfixture.h"
#include "platform/http/httpclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
// Processes events until the reply is done or the time is up, then returns the reply's own state,
// so a reply that hangs fails the caller's ASSERT instead of blocking the test run. The default of
// 10 seconds lies well above the 500 and 1500 ms transfer timeouts set below.
bool waitUntilDone(const HttpReply& reply, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!reply.isDone() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return reply.isDone();
}

QByteArray hugeHeaders() {
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    const QByteArray line = "X-Filler: " + QByteArray(990, 'a') + "\r\n";
    while (answer.size() < 2 * 1024 * 1024)
        answer += line;
    return answer + "\r\n{}";
}

// One way to break off: the server sends the bytes of answer and then does what then says. The
// text in what labels the case in a failure report.
struct BrokenCase {
    const char* what;
    QByteArray answer;
    BrokenServer::Then then;
};

// Declares 400 bytes of body but carries 12, so 388 are missing whatever the server does next.
const QByteArray kShortBody = "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n{\"data\":\"abc";

std::vector<BrokenCase> brokenCases() {
    return {
        {"the connection closed before any answer", "", BrokenServer::Then::Close},
        {"the connection reset before any answer", "", BrokenServer::Then::Reset},
        {"a body shorter than declared, then closed", kShortBody, BrokenServer::Then::Close},
        {"a body shorter than declared, then silence", kShortBody, BrokenServer::Then::Silence},
        {"a body broken off by a reset", kShortBody, BrokenServer::Then::Reset},
        {"a status line and no headers' end", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n",
         BrokenServer::Then::Silence},
        {"2 MB of headers", hugeHeaders(), BrokenServer::Then::Silence},
    };
}
}  // namespace

TEST(BrokenTransfer, ATransferThatBreaksOffEndsWithoutAnswer) {
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.what);
        BrokenServer server(c.answer, c.then);
        HttpClient client;
        // A silent server does not end the transfer itself, so the client's timeout has to. It
        // must stay below the limit of waitUntilDone.
        client.setTransferTimeout(1500);
        const auto reply = client.post(server.url(), "[\"91\"]", {});
        ASSERT_TRUE(waitUntilDone(*reply));
        EXPECT_FALSE(reply->hasAnswer());
        // The status stays 0 even where a line with 200 was received, so a caller that looks at
        // the status alone is not misled either.
        EXPECT_EQ(reply->statusCode(), 0);
        EXPECT_TRUE(reply->body().isEmpty());
        EXPECT_FALSE(reply->errorText().isEmpty());
        EXPECT_EQ(server.requests, 1) << "a broken request is never sent again";
    }
}

// The counterpart to the cases above: the server closes here too, but after both declared bytes.
// hasAnswer tells that an answer came in whole, not that it reports success.
TEST(BrokenTransfer, AWholeAnswerWithAnErrorStatusIsStillAnAnswer) {
    BrokenServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\n{}",
                        BrokenServer::Then::Close);
    HttpClient client;
    const auto reply = client.post(server.url(), "[\"91\"]", {});
    ASSERT_TRUE(waitUntilDone(*reply));
    EXPECT_TRUE(reply->hasAnswer());
    EXPECT_EQ(reply->statusCode(), 404);
    EXPECT_EQ(reply->body(), "{}");
}

TEST(BrokenTransfer, TheReplyTellsWhetherTheBodyWentOut) {
    BrokenServer silent("", BrokenServer::Then::Silence);
    HttpClient client;
    client.setTransferTimeout(500);
    const auto sent = client.post(silent.url(), QByteArray(5000, 'b'), {});
    ASSERT_TRUE(waitUntilDone(*sent));
    EXPECT_FALSE(sent->hasAnswer());
    EXPECT_TRUE(sent->bodySent());

    quint16 port = 0;
    {
        // Listening without a port number lets the system pick a free one. The probe is destroyed
        // at the end of this block, which closes the port again, so the post below is refused
        // before any of its body can go out.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const auto refused =
        client.post(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), "body", {});
    ASSERT_TRUE(waitUntilDone(*refused));
    EXPECT_FALSE(refused->bodySent());
}

// The link against a server whose answers break off.
using BrokenTransferLinkTest = LinkTest;

TEST_F(BrokenTransferLinkTest, ACutOffAnswerShowsNoConnectionAndResetsTheLogin) {
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.what);
        BrokenServer server(c.answer, c.then);
        // Each case has its own server, so all four endpoints are set anew on the same link.
        link->Platform().SetEndpoints({server.base(), server.base(), server.base(), server.base()});
        link->Platform().Http().setTransferTimeout(1500);
        knowPractice();
        // Session and login are put back for each case, because the failure in the case before has
        // cleared the login flag.
        state().sessionID = "S-1";
        state().bLoginOK = true;
        overlay.expect(germanMessage("noConnection"));
        bool readerCalled = false;
        ASSERT_TRUE(link->Channel().SendCommand("login?sessionid=S-1",
                                                [&](const QByteArray&) { readerCalled = true; }));
        // The command ends when the busy flag falls. The reader must not have run by then, since
        // it would have been given a partial answer.
        ASSERT_TRUE(runUntil([&] { return !state().bAlreadyCallingEService; }));
        EXPECT_FALSE(readerCalled);
        EXPECT_EQ(overlay.lastText(), germanMessage("noConnection"));
        EXPECT_FALSE(state().bLoginOK);
        // The failure costs the login but not the session, so staff can log in again without a new
        // session start.
        EXPECT_EQ(state().sessionID, "S-1");
        // The click also closes the message, so the next case does not start with this one still
        // showing.
        ASSERT_TRUE(overlay.clickButton());
    }
}
