/*
 * Sends commands over real HTTP to a local server that replies with fixed bytes, to check what
 * only the transfer itself can show: the delay before posting, the request as it arrives, and the
 * handling of HTTP error codes. The answers come in through the event loop, so each test has to
 * run it until its condition holds.
 */
#include "cannedserver.h"
#include "link/commandchannel.h"
#include "link/platformaccess.h"
#include "linkfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class TransportTest : public LinkTest {
protected:
    void pointAt(const CannedServer& server) {
        // All four endpoints lead to the same local server, so whichever one a command uses, the
        // request ends up there.
        link->Platform().SetEndpoints({server.base(), server.base(), server.base(), server.base()});
    }
};

TEST_F(TransportTest, TheTaskWaitsAFrameThenPostsWithItsHeadersAndHandsAnyAnswerOn) {
    // An error status on purpose: the body still has to reach the reader unchanged.
    CannedServer server(
        "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 8\r\nConnection: close\r\n\r\n{\"x\": 1}");
    server.expectedBodyEnd = "}, 15000]";
    pointAt(server);
    knowPractice();
    state().errMsg = "alt";
    QByteArray answer;
    ASSERT_TRUE(link->Channel().SendCommand("startsession?tdnumber=1",
                                            [&](const QByteArray& r) { answer = r; }));
    EXPECT_TRUE(state().bAlreadyCallingEService);
    // A single pass of the event loop is still too early: nothing has been posted, and the old
    // error text is still there. It is cleared between this point and the answer, not by
    // SendCommand itself.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.received.isEmpty());
    EXPECT_EQ(state().errMsg, "alt");

    ASSERT_TRUE(runUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, "{\"x\": 1}");
    EXPECT_TRUE(state().errMsg.isEmpty());
    EXPECT_TRUE(
        server.received.startsWith("POST /Messaging/DirectConnectionService/pushRequest HTTP/1.1"));
    EXPECT_TRUE(server.received.contains("Content-Type: text/plain\r\n"));
    EXPECT_TRUE(server.received.contains("Accept: application/json\r\n"));
    EXPECT_TRUE(server.received.contains("\r\n\r\n[ {\"recipient\":\"P-4711\""));
}

TEST_F(TransportTest, AnAuthenticationAddressThatIsNotHttpsIsNotFollowed) {
    CannedServer server(
        "HTTP/1.1 401 Unauthorized\r\nContent-Length: 2\r\nConnection: close\r\n"
        "Halvo-Auth-Required: http://127.0.0.1:9/steal\r\n\r\n{}");
    server.expectedBodyEnd = "}, 15000]";
    pointAt(server);
    knowPractice();
    state().sessionID = "S-1";
    bool readerCalled = false;
    overlay.expect(germanMessage("noConnection"));
    link->Channel().SendCommand("login?sessionid=S-1",
                                [&](const QByteArray&) { readerCalled = true; });
    // The reader is not called in this case, so the overlay opening is the sign that the transfer
    // has ended.
    ASSERT_TRUE(runUntil([&] { return overlay.IsOpen(); }));
    EXPECT_EQ(overlay.lastText(), germanMessage("noConnection"));
    EXPECT_FALSE(readerCalled);
    EXPECT_FALSE(state().bAlreadyCallingEService);
    // A single POST shows that the command was not repeated after the refused address.
    EXPECT_EQ(server.received.count("POST "), 1);
}
