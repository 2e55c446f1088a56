/*
 * Tests how the link gets from a client number to an open session: the participant lookup yields
 * the practice and a key agreement, and the session answer then brings session, tenants, colour
 * and password prompt. Most tests skip the network and hand an answer directly to the reader, then
 * compare state, overlay, indicator and the fixture's counters. Failures take two routes,
 * depending on whether the practice is already known: a new session start or a repeated lookup.
 * The last tests cover start-up timing, the indicator widget and the envelope around each command.
 */
#include "linkfixture.h"

#include "link/commandchannel.h"
#include "link/session.h"
#include "screens/linkview/indicatorwidget.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using json = nlohmann::ordered_json;

namespace {
// Two tenants in the order the drop-down shows them; the first becomes the entry "1 - Nord", built
// from its number and name.
const QString kTenants = R"([{"mdid": 1, "name": "Nord"}, {"mdid": 2, "name": "Süd"}])";

// Returns a well-formed public key of the wrong kind, so a lookup that gets it has to fail on the
// key type and not on the encoding. With der null, i2d_PUBKEY allocates the buffer itself;
// QByteArray copies it, and both buffer and key are freed here.
QByteArray rsaPublicKey() {
    EVP_PKEY* key = EVP_RSA_gen(1024);
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return bytes;
}

// The extra text lands just before the closing brace, so it must begin with a comma. Both places
// are filled by one arg call, which keeps text inside the tenants from being taken for a
// placeholder.
QString sessionAnswer(const QString& extra = QString()) {
    return QStringLiteral(R"({"mandanten": %1, "sessionid": "S-1", "error": 0%2})")
        .arg(kTenants, extra);
}
}  // namespace

TEST_F(LinkTest, ASessionAnswerOpensTheSessionAndFillsTheTenants) {
    knowPractice();
    overlay.expect("Bitte warten...");
    // Opened by hand, so that the session answer has an overlay to close.
    overlay.SetText("Bitte warten...", false);
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));

    EXPECT_EQ(state().sessionID, "S-1");
    EXPECT_TRUE(link->KorviSessionOK());
    EXPECT_EQ(dropDown.count(), 2);
    EXPECT_EQ(dropDown.currentText(), "1 - Nord");
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::green()));
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(state().bAlreadyCallingEService);
    EXPECT_EQ(passwordPrompts, 0);
}

TEST_F(LinkTest, AnErrorCodeWithTenantsBuildsTheTenantsButOpensNoSession) {
    knowPractice();
    overlay.expect(germanMessage("korvias_TDNumberUnknown"));
    // The answer carries a session id, but error 3 outweighs it: the id is not taken over, while
    // the tenant list is still built from the same answer.
    link->Session().ReadGetStartSessionResponse(practice.answer(
        QStringLiteral(R"({"mandanten": %1, "sessionid": "S-1", "error": 3})").arg(kTenants)));
    EXPECT_TRUE(state().sessionID.isEmpty());
    EXPECT_EQ(dropDown.count(), 2);
    EXPECT_EQ(state().errMsg, germanMessage("korvias_TDNumberUnknown"));
}

TEST_F(LinkTest, TheOptionsPasswordPromptFollowsEverySessionStartUntilOneIsStored) {
    knowPractice();
    environment.setOptionPasswordPresent(false);
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));
    // The second answer prompts again, which shows that the prompt is tied to the missing password
    // and not to the first session start.
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));
    EXPECT_EQ(passwordPrompts, 2);
    environment.setOptionPasswordPresent(true);
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));
    EXPECT_EQ(passwordPrompts, 2);
}

TEST_F(LinkTest, ThePracticeColourIsAdoptedOnlyWhileColourTransferIsOn) {
    knowPractice();
    // The blanks around the value are deliberate: the stored setting is expected to be trimmed to
    // "#12AB34".
    const QString withColor = sessionAnswer(R"(, "color": " #12AB34 ")");
    link->Session().ReadGetStartSessionResponse(practice.answer(withColor));
    EXPECT_FALSE(environment.hasSetting("PraxColor"));
    EXPECT_EQ(colorings, 0);

    environment.setSetting("farbuebernahme", "true");
    link->Session().ReadGetStartSessionResponse(practice.answer(withColor));
    EXPECT_EQ(environment.setting("PraxColor"), "#12AB34");
    EXPECT_EQ(environment.setting("uiColored"), "true");
    EXPECT_EQ(colorings, 1);

    // The same colour once more: it is neither written nor applied a second time, so both counters
    // stay at 1.
    link->Session().ReadGetStartSessionResponse(practice.answer(withColor));
    EXPECT_EQ(environment.writesOf("PraxColor"), 1);
    EXPECT_EQ(colorings, 1);
}

TEST_F(LinkTest, AnswersThatCannotBeOpenedEndAsTheTimeOutTextAndReleaseTheBusyFlag) {
    knowPractice();
    const QByteArray good = practice.answer(sessionAnswer());
    const QString data =
        QString::fromUtf8(json::parse(good.toStdString())["data"].get<std::string>());
    // The raw encrypted bytes of a good answer, from which two cases below cut a piece. Those
    // cases are valid JSON and valid base64, and so fail only when they are decrypted.
    const QByteArray payload = QByteArray::fromBase64(data.toLatin1());
    PracticeEnd stranger;
    stranger.link = link.get();
    // The cases fail at successive steps: no JSON, no data field, data that is not base64 or not a
    // string, a payload cut after 30 bytes or missing its last three, another key, an error object
    // without data, and JSON that is no object. All must end in the same text.
    const QByteArray cases[] = {
        "not json at all",
        R"({"nodata": "x"})",
        R"({"data": "!!!kein base64!!!"})",
        R"({"data": 17})",
        QByteArray(R"({"data":")") + payload.left(30).toBase64() + "\"}",
        QByteArray(R"({"data":")") + payload.left(payload.size() - 3).toBase64() + "\"}",
        // Encrypted for another key: the padding does not check out.
        stranger.answer("{}"),
        QByteArray(R"({"error": {"type": "x", "message": "y"}})"),
        R"([1, 2])",
    };
    overlay.expect(germanMessage("timeOut"));
    for (const QByteArray& answer : cases) {
        // Raised in each round, because the previous answer has already released it and the check
        // below would otherwise prove nothing.
        state().bAlreadyCallingEService = true;
        link->Session().ReadGetStartSessionResponse(answer);
        EXPECT_EQ(state().errMsg, germanMessage("timeOut")) << answer.toStdString();
        EXPECT_FALSE(state().bAlreadyCallingEService) << answer.toStdString();
        EXPECT_TRUE(state().sessionID.isEmpty());
        EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
    }
}

TEST_F(LinkTest, AFailedSessionStartOffersANewSessionWhileThePracticeIsKnown) {
    knowPractice();
    // Set beforehand, so that the click on the button can be seen to clear it.
    link->Session().SetStartSessionConnection(true);
    overlay.expect(germanMessage("timeOut"));
    link->Session().ReadGetStartSessionResponse(R"({"error": {"type": "x"}})");
    EXPECT_TRUE(overlay.isButtonVisible());
    EXPECT_EQ(overlay.GetButtonText(), "OK");
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_FALSE(link->Session().GetStartSessionConnection());
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(LinkTest, AFailedSessionStartWithoutPracticeRetriesTheLookup) {
    overlay.expect("Bitte warten...");
    // Unlike the case with a known practice, the failure keeps the text already on show and
    // changes only the button to a retry.
    overlay.SetText("Bitte warten...", true);
    link->Session().ReadGetStartSessionResponse("kaputt");
    EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
    EXPECT_EQ(overlay.currentText(), "Bitte warten...");
    // Exactly one handler: a second one would make a single click run two actions.
    EXPECT_EQ(overlay.GetButton()->handlerCount(), 1);
}

TEST_F(LinkTest, AnUnknownClientNumberOrAnUnusableKeyEndsTheLookupWithItsFixedMessage) {
    // An error object, a reply that is not JSON, a key that cannot be read and a key of the wrong
    // type all count as a wrong client number. None of them may leave a half-known practice
    // behind, so both id and session key have to stay empty.
    const QByteArray cases[] = {
        R"({"error": {"type": "com.trelvo.security.exceptions.ParticipantNotFoundException",
                      "message": "unknown"}})",
        "<html>502</html>",
        R"({"id": "P-1", "publicKey": "AAAA"})",
        // An RSA key is not an elliptic-curve key.
        QByteArray(R"({"id": "P-1", "publicKey": ")") + rsaPublicKey().toBase64() + "\"}",
    };
    overlay.expect(kWrongClientNumber);
    for (const QByteArray& answer : cases) {
        state().bAlreadyCallingEService = true;
        link->Session().ReadGetParticipant(answer);
        EXPECT_EQ(overlay.lastText(), kWrongClientNumber) << answer.toStdString();
        EXPECT_TRUE(state().halvoUid.isEmpty()) << answer.toStdString();
        EXPECT_TRUE(state().sessionKey.isEmpty()) << answer.toStdString();
        EXPECT_FALSE(state().bAlreadyCallingEService) << answer.toStdString();
    }
    // The last text alone could be left over from an earlier round; four texts for four cases
    // prove that each answer showed its own.
    EXPECT_EQ(overlay.texts().size(), 4);
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_EQ(optionsOpened, 1);
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(LinkTest, TheParticipantNotFoundErrorKeepsItsClassifiedText) {
    overlay.expect(kWrongClientNumber);
    link->Session().ReadGetParticipant(
        R"({"error": {"type": "com.trelvo.security.exceptions.ParticipantNotFoundException"}})");
    // The overlay shows the fixed message, while the state keeps the text that belongs to the
    // error type, so the two differ here.
    EXPECT_EQ(state().errMsg, germanMessage("korvias_TDNumberUnknown"));
}

TEST_F(LinkTest, NoClientNumberAsksForOneAndSendsNothing) {
    // An empty number counts as none: the start ends before the busy flag is raised, and the
    // button leads to the options.
    environment.setSetting("trelvoid", "");
    const QString text =
        "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein.";
    overlay.expect(text);
    link->Session().StartSessionConnection();
    EXPECT_EQ(overlay.lastText(), text);
    EXPECT_FALSE(state().bAlreadyCallingEService);
    ASSERT_TRUE(overlay.clickButton());
    EXPECT_EQ(optionsOpened, 1);
    EXPECT_FALSE(overlay.IsOpen());
}

// A result of true means that the session is missing and the retry has been offered; false means
// that the caller can go on.
TEST_F(LinkTest, CheckForSessionOffersANewSessionOnlyWithoutOne) {
    state().sessionID = "S-1";
    EXPECT_FALSE(link->Channel().CheckForSession());
    state().sessionID.clear();
    overlay.expect("Fehler bei der Verbindung.");
    EXPECT_TRUE(link->Channel().CheckForSession());
    EXPECT_EQ(overlay.GetButtonText(), "Erneut Versuchen");
    EXPECT_EQ(overlay.GetButton()->handlerCount(), 1);
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::red()));
}

TEST_F(LinkTest, ASecondLookupWhileThePracticeIsKnownDoesNothing) {
    knowPractice();
    // The known practice ends the lookup at once. Starting another would raise the busy flag and
    // show a progress text.
    link->Session().GetHalvoUID("91000123");
    EXPECT_FALSE(state().bAlreadyCallingEService);
    EXPECT_TRUE(overlay.texts().isEmpty());
}

TEST_F(LinkTest, StartUpWritesTheLayoutDefaultsAndConnectsHalfASecondLater) {
    environment.setSetting("trelvoid", "");
    // Starts as true, so the false checked below can only come from the signal.
    bool printLayout = true;
    ESConnect::Parts parts;
    parts.loop = &loop;
    parts.environment = &environment;
    useLink(std::make_unique<ESConnect>(std::move(parts)));
    // Connected before Start, because the signal is expected during that call, before the loop
    // advances at all.
    QObject::connect(link.get(), &ESConnect::printLayoutFixed, [&](bool on) { printLayout = on; });
    overlay.expectMatching(QRegularExpression("^Es wurde keine Trelvo-Client Nr. gefunden"));

    link->Start();
    EXPECT_FALSE(printLayout);
    EXPECT_EQ(environment.setting("schriftgroesse"), "40");
    EXPECT_EQ(environment.setting("ansicht"), "klassisch");
    EXPECT_EQ(state().x509Collection.size(), 6);
    // The empty client number turns the connection attempt into a visible text. None appears after
    // 0.4 seconds and one after 0.6, so the attempt falls in between.
    loop.advance(0.4);
    EXPECT_TRUE(overlay.texts().isEmpty());
    loop.advance(0.2);
    EXPECT_EQ(overlay.texts().size(), 1);
}

TEST_F(LinkTest, TheIndicatorWidgetShowsTheLinksColours) {
    IndicatorWidget widget;
    widget.resize(24, 24);
    QList<IndicatorState> reported;
    QObject::connect(link.get(), &ESConnect::indicatorChanged,
                     [&](IndicatorState state) { reported << state; });
    LinkPresenter::Parts parts;
    parts.link = link.get();
    parts.overlay = &overlay;
    parts.verbindung = &widget;
    // Kept alive through the loop below, since it is what links the state of the link to the
    // widget.
    const LinkPresenter shown(std::move(parts));
    for (const IndicatorState state : {IndicatorState::Yellow, IndicatorState::Yellow,
                                       IndicatorState::Green, IndicatorState::Red}) {
        link->Channel().SetVerbindung(state);
        EXPECT_EQ(link->Channel().GetVerbindung(), state);
        // Reads the pixel in the middle of the 24 by 24 widget, so the colour is checked as
        // painted and not just as stored.
        const QImage picture = widget.grab().toImage();
        EXPECT_EQ(picture.pixelColor(12, 12).rgb(), LinkColors::of(state).rgb());
    }
    // The same state twice is reported once.
    EXPECT_EQ(reported, QList<IndicatorState>(
                            {IndicatorState::Yellow, IndicatorState::Green, IndicatorState::Red}));
}

TEST_F(LinkTest, EveryEnvelopeCarriesThePublicKeyOfTheCurrentAgreement) {
    for (int agreement = 0; agreement < 3; ++agreement) {
        // A new practice end in each round brings a new key, so the link has to agree on a session
        // key again. The practice side derives its key from the public key in the envelope: had
        // the link sent one from an earlier round, the keys would differ and the command would not
        // decrypt. The "ä" checks that text beyond ASCII survives.
        PracticeEnd next;
        link->Session().ReadGetParticipant(next.participantAnswer());
        for (const QString& command : {QString("startsession?tdnumber=1"), QString("login?x=ä")}) {
            const auto received = PracticeSide::readCommandBody(
                link->Channel().GetEncrpytedJSONCommand(command).value());
            ASSERT_TRUE(received.has_value());
            EXPECT_EQ(received->recipient, "P-4711");
            const QByteArray key = PracticeSide::sessionKey(next.key, received->publicKey).value();
            EXPECT_EQ(PracticeSide::decryptCommand(received->data, key).value(), command);
        }
    }
}
