/*
 * Exercises the overlay's text, button, busy indicator, delayed return to the login screen and
 * registration as the one instance. Time comes from a FrameLoop that the tests advance by hand, so
 * delays are checked without real waiting. SetText opens the overlay and adds a closing handler to
 * the button, while closing removes the handlers and clears the link's error text; the order of
 * these calls and of ResetAllListeners therefore decides what a click does. A fake link notes the
 * returns to login, and a log capture keeps the lines written meanwhile.
 */
#include "screens/overlay/fortschrittanzeige.h"

#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/overlay/busyindicator.h"
#include "settings/linkcontrol.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString kBackToLogin = QStringLiteral("Kehre zum Loginscreen zurück.");

// Notes calls instead of acting on them. A return is dated with the loop time at the call plus the
// requested delay, that is, when it would take effect.
class FakeLink : public LinkControl {
public:
    explicit FakeLink(FrameLoop& loop) : loop(loop) {}
    void ClearErrorText() override { errMsg.clear(); }
    void BackToLoginScreen(double delaySeconds) override {
        backToLoginAt.push_back(loop.now() + delaySeconds);
    }

    FrameLoop& loop;
    // Filled from the start, so that a test can tell whether closing the overlay has cleared it.
    QString errMsg = QStringLiteral("Zeitüberschreitung");
    std::vector<double> backToLoginAt;
};

// Collects the lines the screens layer writes to the log while it lives.
class LogCapture {
public:
    LogCapture() {
        // The list is static and outlives each capture, so lines left by an earlier test are
        // dropped before the handler goes in.
        lines().clear();
        previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // Puts back the handler found at construction; nested captures would have to end in the
    // reverse order of their creation.
    ~LogCapture() { qInstallMessageHandler(previous); }
    // The message handler is a plain function pointer without an object, so the lines sit in a
    // static that it can reach.
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // Messages of other categories are swallowed, not passed on to the previous handler.
        if (qstrcmp(context.category, "anamnese.screens") == 0) {
            lines().append(message);
        }
    }
    QtMessageHandler previous;
};

qsizetype indexOfStackTrace(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The heading with its line break is 12 characters long, so a size above 12 demands that
        // some trace follows it.
        if (lines[i].startsWith(QStringLiteral("Stacktrace:\n")) && lines[i].size() > 12) {
            return i;
        }
    }
    return -1;
}

// The panel is built on the given screen and the parts hold a bare pointer to the loop, so callers
// keep both alive longer than the overlay.
std::unique_ptr<FortschrittAnzeige> makeOverlay(QWidget& screen, FrameLoop& loop) {
    FortschrittAnzeige::Parts parts = FortschrittAnzeige::buildPanel(&screen);
    parts.loop = &loop;
    parts.text = [](const QString& key) {
        // Other keys give an empty text.
        return key == QLatin1String("backToLogin") ? kBackToLogin : QString();
    };
    return std::make_unique<FortschrittAnzeige>(parts);
}

class FortschrittAnzeigeTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay = makeOverlay(screen, loop);
        overlay->setLinkControl(&link);
    }

    HandlerButton* button() { return overlay->GetButton(); }
    QString shownText() { return overlay->messageText()->text(); }
    // Asks for the button's own hidden flag, because isVisible() would be false for as long as the
    // screen itself is not shown.
    bool buttonShown() { return !button()->isHidden(); }

    AppRegistry registry;
    QWidget screen;
    FrameLoop loop;
    FakeLink link{loop};
    // Declared last and so destroyed first, while the link, the loop, the screen and the registry
    // still exist.
    std::unique_ptr<FortschrittAnzeige> overlay;
};

}  // namespace

TEST_F(FortschrittAnzeigeTest, StartsClosedWithTheFirstLabelOfThePanelAsItsText) {
    EXPECT_FALSE(overlay->IsOpen());
    ASSERT_NE(overlay->messageText(), nullptr);
    EXPECT_EQ(overlay->messageText()->objectName(), QStringLiteral("FortschrittText"));
    EXPECT_EQ(overlay->GetButtonText(), QStringLiteral("OK"));
    EXPECT_TRUE(overlay->datenschutzButton()->isHidden());
    EXPECT_EQ(FortschrittAnzeige::Instance(), overlay.get());
}

TEST_F(FortschrittAnzeigeTest, AProgressTextOpensTheOverlayWithoutButton) {
    overlay->SetText(QStringLiteral("Bitte warten..."), false);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(shownText(), QStringLiteral("Bitte warten..."));
    EXPECT_EQ(button()->handlerCount(), 1);  // the closing handler, added also when hidden
}

TEST_F(FortschrittAnzeigeTest, AClickOnOkClosesTheOverlayAndClearsTheLinksErrorText) {
    overlay->SetText(QStringLiteral("Verbindung fehlgeschlagen"), true);
    ASSERT_TRUE(buttonShown());
    button()->click();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(button()->handlerCount(), 0);
    EXPECT_TRUE(link.errMsg.isEmpty());
}

TEST_F(FortschrittAnzeigeTest, TwoTextsWithoutACloseAddTheClosingHandlerTwiceAndOneClickCloses) {
    overlay->SetText(QStringLiteral("eins"), true);
    overlay->SetText(QStringLiteral("zwei"), true);
    // Each SetText adds a closing handler without removing the earlier one. The close caused by
    // the single click has to clear both.
    EXPECT_EQ(button()->handlerCount(), 2);
    EXPECT_EQ(shownText(), QStringLiteral("zwei"));
    button()->click();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(button()->handlerCount(), 0);
    EXPECT_TRUE(link.errMsg.isEmpty());
}

TEST_F(FortschrittAnzeigeTest, HidingTheButtonKeepsItsHandlersForTheNextText) {
    overlay->SetText(QStringLiteral("Fehler"), true);
    overlay->SetText(QStringLiteral("Bitte warten..."), false);
    EXPECT_FALSE(buttonShown());
    // Two texts have been set, so two handlers are kept although the button is hidden; the third
    // text makes it three.
    EXPECT_EQ(button()->handlerCount(), 2);
    overlay->SetText(QStringLiteral("Fehler"), true);
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(button()->handlerCount(), 3);
}

TEST_F(FortschrittAnzeigeTest, SetTextResetsACaptionSetBeforeIt) {
    overlay->SetButtonText(QStringLiteral("Erneut Versuchen"));
    overlay->SetText(QStringLiteral("Fehler"), true);
    EXPECT_EQ(overlay->GetButtonText(), QStringLiteral("OK"));
    // SetText puts the caption back to OK, so a caption of its own has to be set after the text.
    overlay->SetButtonText(QStringLiteral("Erneut Versuchen"));
    EXPECT_EQ(overlay->GetButtonText(), QStringLiteral("Erneut Versuchen"));
    EXPECT_EQ(button()->text(), QStringLiteral("Erneut Versuchen"));
}

TEST_F(FortschrittAnzeigeTest, ResetBeforeSetTextMakesAClickCloseFirstThenRunTheCallersHandler) {
    overlay->ResetAllListeners();
    overlay->SetText(QStringLiteral("Fehler"), true);
    bool openDuringRetry = true;
    int retries = 0;
    // The reset came before SetText, so the closing handler is still there and stands ahead of
    // this one. Handlers run in the order they were added: the overlay is closed when the retry
    // runs, and the retry runs even though closing has just removed the handlers from the button.
    button()->addHandler([&] {
        openDuringRetry = overlay->IsOpen();
        ++retries;
    });
    button()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(openDuringRetry);
    EXPECT_FALSE(overlay->IsOpen());
}

TEST_F(FortschrittAnzeigeTest, ResetAfterSetTextLeavesOnlyTheCallersHandlerAndTheOverlayOpen) {
    overlay->SetText(QStringLiteral("Fehler"), true);
    // Coming after SetText, the reset takes the closing handler away as well. The click then runs
    // the retry alone, the overlay stays open and the link keeps its error text.
    overlay->ResetAllListeners();
    overlay->SetButtonText(QStringLiteral("Erneut Versuchen"));
    int retries = 0;
    button()->addHandler([&] { ++retries; });
    button()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(overlay->GetButtonText(), QStringLiteral("Erneut Versuchen"));
    EXPECT_EQ(link.errMsg, QStringLiteral("Zeitüberschreitung"));
}

TEST_F(FortschrittAnzeigeTest, ClosingAClosedOverlayStillRemovesHandlersAndClearsTheErrorText) {
    button()->addHandler([] {});
    // The overlay was not opened in this test; closing still does its clearing up and does not
    // return early.
    overlay->CloseFortschrittText();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(button()->handlerCount(), 0);
    EXPECT_TRUE(link.errMsg.isEmpty());
}

TEST_F(FortschrittAnzeigeTest, IsOpenFollowsSetTextAndCloseWhateverTheButton) {
    for (const bool buttonActive : {false, true}) {
        overlay->SetText(QStringLiteral("x"), buttonActive);
        EXPECT_TRUE(overlay->IsOpen()) << buttonActive;
        overlay->CloseFortschrittText();
        EXPECT_FALSE(overlay->IsOpen()) << buttonActive;
    }
}

TEST_F(FortschrittAnzeigeTest, ResetTextEmptiesTheTextAndKeepsTheOverlayAsItIs) {
    overlay->SetText(QStringLiteral("Bitte warten..."), false);
    overlay->ResetText();
    EXPECT_EQ(shownText(), QString());
    EXPECT_TRUE(overlay->IsOpen());
    overlay->CloseFortschrittText();
    overlay->ResetText();
    EXPECT_FALSE(overlay->IsOpen());
}

TEST_F(FortschrittAnzeigeTest, AnEmptyTextShowsAnEmptyPanel) {
    overlay->SetText(QString(), true);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(shownText(), QString());
}

TEST_F(FortschrittAnzeigeTest, TheTextIsShownAsPlainTextNotAsMarkup) {
    overlay->SetText(QStringLiteral("<b>Fehler</b> <img src=x>"), true);
    EXPECT_EQ(overlay->messageText()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shownText(), QStringLiteral("<b>Fehler</b> <img src=x>"));
}

TEST_F(FortschrittAnzeigeTest, ThePrivacyButtonKeepsItsVisibilityAcrossOpeningAndClosing) {
    QAbstractButton* privacy = overlay->datenschutzButton();
    for (const bool isOn : {true, false}) {
        overlay->SetDatenschutzBtn(isOn);
        overlay->SetText(QStringLiteral("x"), true);
        EXPECT_EQ(!privacy->isHidden(), isOn);
        overlay->CloseFortschrittText();
        EXPECT_EQ(!privacy->isHidden(), isOn);
    }
}

// A patient closes the message or opens the privacy statement with a finger, also on the
// smallest tablet.
TEST_F(FortschrittAnzeigeTest, BothButtonsOfAMessageAreFingerSizedOnTheSmallestTablet) {
    auto* panel = screen.findChild<QWidget*>(QStringLiteral("Fortschrittanzeige"));
    ASSERT_NE(panel, nullptr);
    screen.resize(1024, 600);
    panel->setGeometry(screen.rect());
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    overlay->SetDatenschutzBtn(true);
    overlay->SetText(QStringLiteral("Erfolgreich versendet, Sie werden nun ausgeloggt."), true);
    // Lets pending layout work finish, so that the sizes measured below are the final ones.
    QCoreApplication::processEvents();
    for (QAbstractButton* shown :
         {static_cast<QAbstractButton*>(button()), overlay->datenschutzButton()}) {
        ASSERT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
        EXPECT_GE(shown->height(), 48) << shown->objectName().toStdString();
        EXPECT_GE(shown->width(), 48) << shown->objectName().toStdString();
    }
}

TEST_F(FortschrittAnzeigeTest, RemovingRuntimeHandlersKeepsTheDesignTimeHandler) {
    overlay->SetText(QStringLiteral("x"), true);
    overlay->ResetAllListeners();
    // The design-time handler is counted apart from the runtime ones: handlerCount() drops to 0 on
    // closing, while this count stays at 1.
    EXPECT_EQ(button()->designTimeHandlerCount(), 1);
    EXPECT_EQ(button()->describeDesignTimeHandlers(),
              QStringLiteral("FortschrittAnzeige, LogButtonClick, 1"));
}

TEST_F(FortschrittAnzeigeTest, ConnectionLossTellsTheUserAndReturnsToLoginOneSecondLater) {
    LogCapture log;
    overlay->SetText(QStringLiteral("Fehler"), true);
    // Without a delay the text appears and the log is written at once; only the return to login
    // waits.
    overlay->RelogAfterConnectionLoss(QStringLiteral("GetHalvoUID"));
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(shownText(), kBackToLogin);

    // 0.9 s falls just short of the one second, and the next step brings the loop to 1.1 s, just
    // past it.
    loop.advance(0.9);
    EXPECT_TRUE(link.backToLoginAt.empty());
    loop.advance(0.2);
    ASSERT_EQ(link.backToLoginAt.size(), 1u);
    // The loop works in frames, so the return may come a little off the exact second; two frames
    // are allowed.
    EXPECT_NEAR(link.backToLoginAt[0], 1.0, 2 * FrameLoop::kFrameSeconds);
    // The return is a single event: more time brings no second one.
    loop.advance(5.0);
    EXPECT_EQ(link.backToLoginAt.size(), 1u);

    const QStringList& lines = LogCapture::lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines.contains(QStringLiteral("Fehler")));
    // The position of the trace in the log is not fixed, so it is searched for; the four lines
    // behind it must then follow in this order. value() gives an empty string past the end, so a
    // short log fails the comparison instead of reading out of range.
    const qsizetype stack = indexOfStackTrace(lines);
    ASSERT_GE(stack, 0);
    EXPECT_EQ(lines.value(stack + 1), QStringLiteral("method from: GetHalvoUID"));
    EXPECT_EQ(lines.value(stack + 2), QStringLiteral("Button"));
    EXPECT_EQ(lines.value(stack + 3), QStringLiteral("FortschrittAnzeige, LogButtonClick, 1"));
    EXPECT_EQ(lines.value(stack + 4), kBackToLogin);
}

TEST_F(FortschrittAnzeigeTest, TimedConnectionLossWaitsThenShowsTheTextAndReturnsTwoSecondsLater) {
    LogCapture log;
    // With a delay two waits follow each other: 3 s until the text appears and 2 s more until the
    // return, 5 s in all.
    overlay->RelogAfterConnectionLoss(QStringLiteral("unused"), 3.0);
    loop.advance(2.9);
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_FALSE(LogCapture::lines().contains(kBackToLogin));

    loop.advance(0.2);
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(shownText(), kBackToLogin);
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(link.backToLoginAt.empty());
    const QStringList& lines = LogCapture::lines();
    const qsizetype stack = indexOfStackTrace(lines);
    ASSERT_GE(stack, 0);
    EXPECT_EQ(lines.value(stack + 1), kBackToLogin);
    // The timed form does not log the method name it was given, unlike the form without a delay.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("unused")));

    // The loop stands at 2.9 + 0.2 = 3.1 s; 1.8 s more make 4.9 s, still too early, and the
    // following 0.3 s lead to 5.2 s.
    loop.advance(1.8);
    EXPECT_TRUE(link.backToLoginAt.empty());
    loop.advance(0.3);
    ASSERT_EQ(link.backToLoginAt.size(), 1u);
    // One frame more of tolerance than for the single wait, since here two waits come one after
    // the other.
    EXPECT_NEAR(link.backToLoginAt[0], 5.0, 3 * FrameLoop::kFrameSeconds);
}

TEST_F(FortschrittAnzeigeTest, SeveralReturnsMayWaitAtOnceAndEachCarriesOut) {
    overlay->RelogAfterConnectionLoss(QStringLiteral("a"));
    overlay->RelogAfterConnectionLoss(QStringLiteral("b"), 0.5);
    // The first return is due after 1 s and the second after 0.5 + 2 = 2.5 s, so 4 s cover both.
    // The later call neither replaces nor cancels the earlier one.
    loop.advance(4.0);
    EXPECT_EQ(link.backToLoginAt.size(), 2u);
}

TEST_F(FortschrittAnzeigeTest, ADestroyedOverlayNeverReturnsToTheLoginScreen) {
    overlay->RelogAfterConnectionLoss(QStringLiteral("a"));
    overlay->RelogAfterConnectionLoss(QStringLiteral("b"), 0.5);
    // Both waits are still pending when the overlay goes, one for its return and one for its text.
    // The loop lives on and runs past the times of both, so a callback left behind would show up
    // as an entry in the fake link.
    overlay.reset();
    loop.advance(4.0);
    EXPECT_TRUE(link.backToLoginAt.empty());
}

TEST(FortschrittAnzeigeWithoutLink, ClosesAndReturnsWithoutALink) {
    AppRegistry registry;
    QWidget screen;
    FrameLoop loop;
    auto overlay = makeOverlay(screen, loop);
    overlay->SetText(QStringLiteral("x"), true);
    overlay->GetButton()->click();
    EXPECT_FALSE(overlay->IsOpen());
    // With no link set, closing has no error text to clear, and the second passes without a
    // return, so the message simply stays open.
    overlay->RelogAfterConnectionLoss(QStringLiteral("a"));
    loop.advance(2.0);
    EXPECT_TRUE(overlay->IsOpen());
}

TEST(FortschrittAnzeigeInstance, ASecondOverlayRemovesItselfWhileTheFirstExists) {
    AppRegistry registry;
    QWidget screen;
    FrameLoop loop;
    auto first = makeOverlay(screen, loop);
    QObject host;
    FortschrittAnzeige::Parts parts = FortschrittAnzeige::buildPanel(&screen);
    parts.loop = &loop;
    // Refused at construction because the first overlay holds the place, this one schedules its
    // own deletion. It still exists for the checks that follow and goes once the deferred
    // deletions are delivered. It is held by a QPointer, which turns null then, since an owning
    // pointer would delete it a second time.
    QPointer<FortschrittAnzeige> second = new FortschrittAnzeige(parts, &host);
    EXPECT_EQ(FortschrittAnzeige::Instance(), first.get());
    EXPECT_FALSE(second->isRegistered());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(FortschrittAnzeige::Instance(), first.get());
}

TEST(FortschrittAnzeigeInstance, TheOverlayOfANewScreenSetRegistersOnceTheOldOneIsGone) {
    AppRegistry registry;
    FrameLoop loop;
    auto oldScreen = std::make_unique<QWidget>();
    auto oldOverlay = makeOverlay(*oldScreen, loop);
    // The overlay goes before the screen on which its panel was built, and its destruction frees
    // the place for the next one.
    oldOverlay.reset();
    oldScreen.reset();
    EXPECT_EQ(FortschrittAnzeige::Instance(), nullptr);

    QWidget newScreen;
    auto newOverlay = makeOverlay(newScreen, loop);
    EXPECT_EQ(FortschrittAnzeige::Instance(), newOverlay.get());
    EXPECT_TRUE(newOverlay->isRegistered());
}

TEST(FortschrittAnzeigeInstance, AnOverlayLeftAliveByTheLastRootDoesNotRemoveTheNextOne) {
    FrameLoop loop;
    QWidget leakedScreen;
    std::unique_ptr<FortschrittAnzeige> leaked;
    {
        // The registry ends with this block while the overlay lives on, which leaves a survivor
        // that belongs to no current registry.
        AppRegistry lastRoot;
        leaked = makeOverlay(leakedScreen, loop);
        ASSERT_EQ(FortschrittAnzeige::Instance(), leaked.get());
    }
    EXPECT_EQ(FortschrittAnzeige::Instance(), nullptr);
    EXPECT_FALSE(leaked->isRegistered());

    AppRegistry nextRoot;
    QWidget screen;
    // Ownership is given up on purpose: an overlay that was refused would delete itself when the
    // deferred deletions are delivered, and the QPointer would show it. Having passed that, it is
    // deleted by hand at the end.
    QPointer<FortschrittAnzeige> overlay = makeOverlay(screen, loop).release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(overlay.isNull()) << "the new overlay removed itself";
    EXPECT_EQ(FortschrittAnzeige::Instance(), overlay.data());
    EXPECT_TRUE(overlay->isRegistered());
    // Destroying the survivor must clear only a registration of its own, not the one the new
    // overlay now holds.
    leaked.reset();
    EXPECT_EQ(FortschrittAnzeige::Instance(), overlay.data()) << "the old one unregistered nothing";
    delete overlay.data();
    EXPECT_EQ(FortschrittAnzeige::Instance(), nullptr);
}

TEST_F(FortschrittAnzeigeTest, AProgressTextTurnsTheIndicatorAndTheAnswerStopsIt) {
    BusyIndicator* indicator = overlay->busyIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isTurning());
    overlay->SetText(QStringLiteral("Patientensuche gestartet..."), false);
    ASSERT_TRUE(indicator->isTurning());
    EXPECT_FALSE(indicator->isHidden());
    // A quarter turn in a quarter of a second, and on.
    QList<int> dots{indicator->leadingDot()};
    for (int i = 0; i < 3; ++i) {
        loop.advance(0.25);
        dots.append(indicator->leadingDot());
    }
    // Each 0.25 s moves the leading dot on by 3, so a full turn of one second takes 12 dots.
    EXPECT_EQ(dots, QList<int>({0, 3, 6, 9}));
    overlay->CloseFortschrittText();
    EXPECT_FALSE(indicator->isTurning());
    EXPECT_TRUE(indicator->isHidden());
    loop.advance(0.25);
    EXPECT_EQ(indicator->leadingDot(), 9) << "turned on after the answer";
}

TEST_F(FortschrittAnzeigeTest, AMessageWithButtonIsNoWaitAndStopsTheIndicator) {
    BusyIndicator* indicator = overlay->busyIndicator();
    overlay->SetText(QStringLiteral("Verbindung fehlgeschlagen"), true);
    EXPECT_FALSE(indicator->isTurning());
    EXPECT_TRUE(indicator->isHidden());
    // A progress text after a message starts the indicator again, so the message has not switched
    // it off for good.
    overlay->SetText(QStringLiteral("Bitte warten..."), false);
    ASSERT_TRUE(indicator->isTurning());
    // The wait ends in an error with its OK: the ring goes, the text stays.
    overlay->SetText(QStringLiteral("Die Verbindung dauert länger als erwartet."), true);
    EXPECT_FALSE(indicator->isTurning());
    EXPECT_TRUE(overlay->IsOpen());
}

TEST_F(FortschrittAnzeigeTest, TheFrameLoopSleepsAgainWhenTheAwaitedAnswerArrives) {
    loop.startTimer();
    // Starting the timer on an idle loop leaves it inactive. Checked first, so that the activity
    // seen next can only come from the progress text.
    ASSERT_FALSE(loop.isTimerActive()) << "something else keeps the loop awake";
    overlay->SetText(QStringLiteral("Auswahl wird geladen..."), false);
    EXPECT_TRUE(loop.isTimerActive());
    // Two progress texts are followed by a single close. If the wait were counted once per text,
    // one would remain and the timer would go on running.
    overlay->SetText(QStringLiteral("Auswahl wird geladen..."), false);
    overlay->CloseFortschrittText();
    EXPECT_FALSE(loop.isTimerActive()) << "the indicator keeps the timer after the answer";
    loop.stopTimer();
}
