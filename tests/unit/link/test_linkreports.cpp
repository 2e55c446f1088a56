// What the link reports by its signals, seen without any screen.
#include "link/commandchannel.h"
#include "link/login.h"
#include "link/session.h"
#include "linkfixture.h"

namespace {
// The two entries differ on purpose: one mdid is a JSON number, the other a text with blanks
// around it, and both must arrive as plain "3" and "12". Their j/n switches are opposite, so
// swapped fields would show.
const QString kTenants = R"([
    {"mdid": 3, "name": "Nord", "formulare": [{"archivieren": "j", "pdfspeichern": "n"}]},
    {"mdid": " 12 ", "name": "Süd", "formulare": [{"archivieren": "n", "pdfspeichern": "j"}]}
])";

// The tenants replace %1 without quotes around them, so mandanten is a real JSON array and not a
// text.
QString sessionAnswer() {
    return QStringLiteral(R"({"mandanten": %1, "sessionid": "S-1", "error": 0})").arg(kTenants);
}
}  // namespace

// Records what the link emits, argument by argument, so that a test can compare whole sequences
// instead of single values.
class LinkReports : public LinkTest {
protected:
    // The connections hang on the link object that exists at this moment; a different ESConnect
    // object would report nothing into these members until connected as well.
    LinkReports() {
        presenter.reset();  // nothing but the signals
        QObject::connect(link.get(), &ESConnect::sessionStateChanged,
                         [this](SessionState s) { states << s; });
        QObject::connect(link.get(), &ESConnect::failureShown,
                         [this](const QString& text, LinkRetry retry) {
                             // Text and retry are appended together, so a new entry in one list
                             // means a new entry in the other.
                             failures << text;
                             retries << retry;
                         });
        QObject::connect(link.get(), &ESConnect::tenantsChanged,
                         [this](const QList<Tenant>& list, int selected) {
                             tenants = list;
                             chosen = selected;
                         });
    }

    QList<SessionState> states;
    QStringList failures;
    QList<LinkRetry> retries;
    QList<Tenant> tenants;
    // Starts at -2 because the link itself reports -1 when no tenant is chosen; -2 therefore means
    // that tenantsChanged has not come yet.
    int chosen = -2;
};

// The whole list is compared, so a state reported twice fails just as a missing one does. The five
// states come from the five calls in order; the last one, error 5, ends the session but keeps the
// practice, hence PracticeKnown again.
TEST_F(LinkReports, EachStepOfTheConnectionIsReportedOnceAsItsSessionState) {
    knowPractice();
    link->Session().StartSession("91000123");
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 5})"));
    EXPECT_EQ(states, QList<SessionState>({SessionState::PracticeKnown,
                                           SessionState::SessionStarting, SessionState::SessionOpen,
                                           SessionState::LoggedIn, SessionState::PracticeKnown}));
    // The state that can be asked for must agree with the last one reported.
    EXPECT_EQ(link->Channel().GetSessionState(), SessionState::PracticeKnown);
}

TEST_F(LinkReports, TheTenantsAndTheChosenOneAreDataOfTheLink) {
    // Stored before the answer arrives, because filling the tenants applies the stored choice: "1"
    // becomes index 1, the second tenant.
    environment.setSetting("SelectedMandant", "1");
    knowPractice();
    link->Session().ReadGetStartSessionResponse(practice.answer(sessionAnswer()));
    ASSERT_EQ(tenants.size(), 2);
    EXPECT_EQ(tenants[0], (Tenant{"3", "Nord", true, false}));
    EXPECT_EQ(tenants[1], (Tenant{"12", "Süd", false, true}));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(link->Login().GetTenants(), tenants);

    QString acceptedMdid;
    // Takes only the first two arguments of the signal; Qt lets a receiver leave out trailing
    // ones.
    QObject::connect(link.get(), &ESConnect::loginAccepted,
                     [&](const QString&, const QString& mdid) { acceptedMdid = mdid; });
    // Choosing index 0 overrides the stored index 1, and the login that follows must use the new
    // choice.
    link->Login().SelectTenant(0);
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
    // The list holds the number as "3", but the accepted login gives it filled up to two
    // characters, " 3".
    EXPECT_EQ(acceptedMdid, " 3");
    EXPECT_EQ(link->Login().GetMdid(), " 3");
    EXPECT_TRUE(link->Login().GetArchivieren());
    EXPECT_FALSE(link->Login().GetPDFSichern());
}

TEST_F(LinkReports, FailuresSayWhatTheirButtonRepeats) {
    struct Case {
        std::function<void()> act;
        LinkRetry retry;
    };
    // The cases run one after the other on the same link. The first two need an unknown practice,
    // so they must stay ahead of those that call knowPractice(). "kaputt" is handed over raw,
    // without practice.answer(), as an answer that cannot be read. The last case sets the session
    // ID by hand because no session was started; a refused login has nothing to repeat, hence
    // None.
    const Case cases[] = {
        {[this] { link->Channel().OnTransferFailed(); }, LinkRetry::Lookup},
        // Without the practice a session cannot be started: the lookup comes first.
        {[this] { link->Channel().CheckForSession(); }, LinkRetry::Lookup},
        {[this] {
             knowPractice();
             link->Channel().CheckForSession();
         },
         LinkRetry::StartSession},
        {[this] {
             knowPractice();
             link->Session().ReadGetStartSessionResponse("kaputt");
         },
         LinkRetry::NewSession},
        {[this] {
             knowPractice();
             state().sessionID = "S-1";
             link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 4})"));
         },
         LinkRetry::None},
    };
    for (const Case& c : cases) {
        // Only retries is emptied. The check for exactly one new retry also covers
        // failures.last(), since both lists grow in the same slot.
        retries.clear();
        c.act();
        ASSERT_EQ(retries.size(), 1);
        EXPECT_EQ(retries.last(), c.retry);
        EXPECT_FALSE(failures.last().isEmpty());
    }
}

// Checks the effect of each retry through the state it leaves behind.
TEST_F(LinkReports, TheRetryOfAFailureDoesWhatItSays) {
    link->Retry(LinkRetry::Lookup);
    EXPECT_TRUE(state().bAlreadyCallingEService) << "a lookup is under way";
    // The lookup has just set the busy flag that is checked again below; carried over, it could
    // fulfil that check without any session start.
    renewLink();
    overlay.allowAny();
    knowPractice();
    link->Retry(LinkRetry::StartSession);
    EXPECT_TRUE(link->Session().GetStartSessionConnection());
    EXPECT_TRUE(state().bAlreadyCallingEService) << "a session start is under way";
    // NewSession takes the start flag back instead of starting at once. The start itself is left
    // to the frame loop, as the next test shows.
    link->Retry(LinkRetry::NewSession);
    EXPECT_FALSE(link->Session().GetStartSessionConnection());
}

TEST_F(LinkReports, TheSessionStartIsOnTheFrameLoopOnlyWhileItIsDue) {
    EXPECT_FALSE(link->Session().HasFrameStep());
    // Frames that pass before a practice is known have nothing to start; the step appears only
    // with the practice.
    loop.runFrames(2);
    knowPractice();
    EXPECT_TRUE(link->Session().HasFrameStep());

    // Busy: the step waits from frame to frame.
    state().bAlreadyCallingEService = true;
    loop.runFrames(3);
    EXPECT_FALSE(link->Session().GetStartSessionConnection());
    EXPECT_TRUE(link->Session().HasFrameStep());

    state().bAlreadyCallingEService = false;
    // One frame is enough once the link is free: the step starts the session and then leaves the
    // loop.
    loop.runFrames(1);
    EXPECT_TRUE(link->Session().GetStartSessionConnection());
    EXPECT_EQ(link->Channel().GetSessionState(), SessionState::SessionStarting);
    EXPECT_FALSE(link->Session().HasFrameStep());

    // A new session on request brings the step back, until it has started one.
    link->Retry(LinkRetry::NewSession);
    EXPECT_TRUE(link->Session().HasFrameStep());
}

// What the screens are to do leaves the link as signals, in the order the steps need them.
TEST_F(LinkReports, TheScreensStepsLeaveAsSignalsInTheirOrder) {
    QStringList steps;
    // All signals write into one list, which is what makes the order between different signals
    // visible.
    const auto note = [&](const QString& step) { steps << step; };
    QObject::connect(link.get(), &ESConnect::printLayoutFixed,
                     [&](bool druck) { note(druck ? "layout druck" : "layout klassisch"); });
    QObject::connect(link.get(), &ESConnect::schriftgroesseStored,
                     [&](const QString& size) { note("schriftgroesse " + size); });
    QObject::connect(link.get(), &ESConnect::ansichtStored,
                     [&](const QString& ansicht) { note("ansicht " + ansicht); });
    QObject::connect(link.get(), &ESConnect::privacyNoticeAvailable,
                     [&](bool on) { note(on ? "privacy on" : "privacy off"); });
    QObject::connect(link.get(), &ESConnect::loginScreenDue, [&] { note("login screen"); });
    QObject::connect(link.get(), &ESConnect::practiceForgotten, [&] { note("practice gone"); });
    QObject::connect(link.get(), &ESConnect::stateReset, [&] { note("reset"); });

    // The cases form one course on one link: start, practice found, logout, another practice. On
    // start the layout is reported before font size and view, although the test stores the size
    // first. A logout reports only the reset, while leaving the practice adds the login screen and
    // then the forgotten practice.
    const struct {
        const char* step;
        std::function<void()> run;
        QStringList expected;
    } cases[] = {
        {"start with stored settings",
         [&] {
             environment.setSetting("schriftgroesse", "30");
             environment.setSetting("ansicht", "druck");
             link->Start();
         },
         {"layout druck", "schriftgroesse 30", "ansicht druck"}},
        {"practice found", [&] { knowPractice(); }, {"privacy on"}},
        {"logout", [&] { ESConnect::Reset(); }, {"reset"}},
        {"another practice",
         [&] { link->Relogin(false); },
         {"reset", "login screen", "practice gone"}},
    };
    overlay.allowAny();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        steps.clear();
        c.run();
        EXPECT_EQ(steps, c.expected);
    }
    // The layout taken from the settings at the start outlives both the logout and the change of
    // practice.
    EXPECT_TRUE(link->PrintLayout());
    // The practice left takes its tenants with it.
    EXPECT_TRUE(tenants.isEmpty());
    // The list would be empty without any signal too; -1 in place of the initial -2 proves that
    // tenantsChanged was emitted.
    EXPECT_EQ(chosen, -1);
}
