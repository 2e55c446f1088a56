// The practice's own app against practice-sim: a changed client number leads to another
// practice with nothing of the first one left, and the practice colour of a session answer.
#include "app/practicepresentation.h"
#include "engine/loadui.h"
#include "integration/staffroundfixture.h"
#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/questionnairecommands.h"
#include "link/session.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/options/openoptions.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/linkstateaccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using Screen = ManageLogin::Screen;

namespace {

// Sends the window through the same controls staff use, then reads the result from the link, the
// screens and the painted header. The helpers that hold ASSERT checks return void, which gtest
// requires, and a failed one leaves just the helper, so the tests check the state they depend on
// themselves.
class PracticeRound : public StaffRound {
protected:
    const ScreenFlowView::Elements& flow() { return window->screenFlow().elements(); }
    PracticePresentation& practice() { return window->practice(); }

    // Walks from the login to an open form for patient 1002 and declines the earlier answers. The
    // last wait asks for the form screen and a closed overlay, because the screen alone could
    // change while the overlay still covers it.
    void openForm() {
        logIn();
        search("1002");
        ASSERT_TRUE(runUntil([this] { return screen() == Screen::PatientChoice; }));
        clickPatient("1002");
        ASSERT_TRUE(runUntil([this] { return screen() == Screen::SelectionWithAnswers; }));
        tap(buttonCaptioned(window->manageLogin().Selection().AnsweredButtons(), " 3 - "));
        tap(flow().uebernehmenNein);
        ASSERT_TRUE(
            runUntil([this] { return screen() == Screen::Form && !window->overlay().IsOpen(); }));
    }

    // The options open straight while no options password exists.
    void saveClientNumber(const QString& number) {
        practice().options().CallOptions();
        ASSERT_TRUE(practice().options().IsOpen());
        // Replaces the whole content of the field, so the old number cannot stay in front of the
        // new one.
        practice().optionsForm().trelvoField->setText(number);
        tap(practice().optionsForm().saveButton);
    }

    // Renders the widget that holds the title and reads one pixel near its lower left corner, at x
    // 4 and four rows up: in an image 60 high that is y 56. The header must be at least four
    // pixels high.
    QColor headerColour() {
        QWidget* header = practice().title()->parentWidget();
        const QImage image = header->grab().toImage();
        return image.pixelColor(4, image.height() - 4);
    }
};

TEST_F(PracticeRound, AChangedClientNumberLeadsToTheOtherPracticeWithTheFormAndTenantGone) {
    SimProcess second;
    ASSERT_TRUE(second.start({"--client-number", "94000002"})) << second.errorText().toStdString();
    openWindow();
    // Numbers beginning with 94 go to the test endpoint: here the second practice.
    window->link().Platform().SetEndpoints(
        {sim.baseUrl(), sim.baseUrl(), second.baseUrl(), sim.baseUrl()});
    openForm();
    // These two checks prove that there is a tenant to lose. Without them the checks for emptiness
    // after the save would also pass if nothing had ever been loaded.
    ASSERT_FALSE(window->link().Login().GetMdid().isEmpty());
    ASSERT_GT(window->loginScreen().mandantDropDown()->count(), 0);

    saveClientNumber("94000002");
    EXPECT_EQ(Global::GetTrelvoID(), "94000002");
    // No wait stands between the save and this block of checks, so the teardown has to be done by
    // the time the tap on the save button returns.
    EXPECT_EQ(screen(), Screen::Login);
    EXPECT_FALSE(window->anamneseScreen().loadUI().IsFormLoaded());
    EXPECT_FALSE(window->anamneseScreen().isVisible());
    EXPECT_FALSE(LinkStateAccess::of(window->link()).uiLoaded);
    EXPECT_TRUE(window->link().Login().GetMdid().isEmpty());
    EXPECT_TRUE(window->link().Login().GetTenants().isEmpty());
    EXPECT_EQ(window->loginScreen().mandantDropDown()->count(), 0);
    EXPECT_TRUE(window->manageLogin().AnamLogin().Patient().id.isEmpty());
    EXPECT_TRUE(window->link().Questionnaires().Texts().einleitung.isEmpty());
    EXPECT_TRUE(window->anamneseScreen().AbschlussTextFeld()->text().isEmpty());
    EXPECT_FALSE(window->link().Login().GetLoggedIn());

    // Only the second practice knows 94000002: an open session means it was reached.
    ASSERT_TRUE(runUntil([this] { return window->link().KorviSessionOK(); }))
        << overlayText().toStdString();
    // Ties the open session to the address of the second process, and the login after it shows
    // that the emptied window is fully usable there.
    EXPECT_EQ(window->link().Channel().halvoServer(), second.baseUrl());
    logIn();
    EXPECT_EQ(screen(), Screen::NumberEntry);
}

TEST_F(PracticeRound, TheSameClientNumberSavedAgainKeepsTheSession) {
    openWindow();
    logIn();
    // The session's ID is taken before the save, so a session opened anew under the same number
    // would show as a different one.
    const QString session = window->link().Session().GetSessionID();
    saveClientNumber(Global::GetTrelvoID());
    EXPECT_EQ(window->link().Session().GetSessionID(), session);
    EXPECT_TRUE(window->link().Login().GetLoggedIn());
}

TEST_F(PracticeRound, ThePracticeColourOfTheSessionAnswerColoursTheAppWhileAdoptionIsOn) {
    openWindow();
    // Taken before adoption is switched on, as the reference for the change checked below.
    const QColor design = headerColour();
    Global::Settings().Set(SettingsKeys::farbuebernahme, "true");
    // The session of this window is open already; the next one brings the colour.
    // Only the second practice knows 94000002: an open session means it was reached.
    ASSERT_TRUE(runUntil([this] { return window->link().KorviSessionOK(); }));
    window->link().Session().SetStartSessionConnection(false);
    ASSERT_TRUE(runUntil([this] { return Global::WasUIColored(); }));
    EXPECT_EQ(Global::Settings().Get(SettingsKeys::praxColor), "#2A7F9E");
    EXPECT_NE(headerColour(), design);
    // Both sides go through QColor::name(), which writes lower case: the stored "#2A7F9E" becomes
    // "#2a7f9e" on either side, where a comparison with the stored text would fail.
    EXPECT_EQ(headerColour().name(), QColor("#2A7F9E").name());
    snapshot("practice-coloured");

    // At the next start the stored colour is put on at once.
    window.reset();
    openWindow();
    EXPECT_EQ(headerColour().name(), QColor("#2A7F9E").name());
}

TEST_F(PracticeRound, AStoredColourThatIsNoColourLeavesTheDesignColours) {
    openWindow();
    const QColor design = headerColour();
    Global::Settings().Set(SettingsKeys::farbuebernahme, "true");
    // Adoption and the mark for a coloured app are both set, so the unusable colour text is the
    // one thing that keeps the next window in its design colours.
    Global::Settings().Set(SettingsKeys::uiColored, "true");
    Global::Settings().Set(SettingsKeys::praxColor, "keine-farbe");
    // The settings outlive the window, so the one opened next starts with the values just written.
    window.reset();
    openWindow();
    EXPECT_EQ(headerColour(), design);
    EXPECT_TRUE(practice().title()->isVisible());
}

}  // namespace
