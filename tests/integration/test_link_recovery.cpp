// After a restart of the practice server or a dropped answer the link finds its way back by
// itself, and the indicator shows what it last measured.
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/session.h"
#include "support/linkstateaccess.h"
#include "test_link_driver.h"

namespace {
const PatData kPatient{"Muster", "Max", "19700101", "1001"};

class RecoveryAgainstSim : public LinkAgainstSim {
protected:
    void logIn() {
        overlay.expect(germanMain("loginkorvi"));
        link->DoLogin("empfang", "demo");
        ASSERT_TRUE(runUntil([this] { return link->Login().GetLoggedIn(); }))
            << overlay.lastText().toStdString();
    }
    bool idle() const { return !LinkStateAccess::of(*link).bAlreadyCallingEService; }
    bool green() const { return LinkColors::same(indicator.color(), LinkColors::green()); }
    bool red() const { return LinkColors::same(indicator.color(), LinkColors::red()); }
};
}  // namespace

TEST_F(RecoveryAgainstSim, APracticeRestartedWithANewKeyIsFoundAgainByTheNextCommand) {
    startSim();
    openSession();
    logIn();
    const QString firstSession = link->Session().GetSessionID();
    EXPECT_TRUE(green());

    // Stopped and started again on the same database: the practice has a new key.
    sim.stop();
    ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
    link->Platform().SetEndpoints({sim.baseUrl(), sim.baseUrl(), sim.baseUrl(), sim.baseUrl()});
    overlay.expect(germanMessage("timeOut"));
    ASSERT_TRUE(link->GetAnamneseboegen(kPatient));
    ASSERT_TRUE(runUntil([this] { return idle() && overlayShows(germanMessage("timeOut")); }))
        << overlay.lastText().toStdString();
    EXPECT_TRUE(red());
    EXPECT_TRUE(overlay.isButtonVisible());
    overlay.CloseFortschrittText();

    // A fresh login: the link looks the practice up and opens a new session first.
    overlay.expect(germanMain("serverConnect"));
    overlay.expect(germanMain("pleaseWait"));
    link->DoLogin("empfang", "demo");
    ASSERT_TRUE(runUntil([this] { return idle() && link->KorviSessionOK(); }))
        << overlay.lastText().toStdString();
    EXPECT_NE(link->Session().GetSessionID(), firstSession);
    EXPECT_TRUE(green());
    logIn();
    EXPECT_TRUE(green());
}

TEST_F(RecoveryAgainstSim, AfterADroppedAnswerTheNextAnswerTurnsTheIndicatorGreenAgain) {
    startSim();
    openSession();
    logIn();
    control(R"({"fault": "drop", "times": 1})");
    overlay.expect(germanMessage("noConnection"));
    ASSERT_TRUE(link->GetAnamneseboegen(kPatient));
    ASSERT_TRUE(runUntil([this] { return idle() && overlayShows(germanMessage("noConnection")); }))
        << overlay.lastText().toStdString();
    EXPECT_TRUE(red());
    ASSERT_TRUE(overlay.clickButton());
    // The failure logged the staff member out; the next login's answer is the link's proof.
    logIn();
    EXPECT_TRUE(green());
    EXPECT_TRUE(link->KorviSessionOK());
}
