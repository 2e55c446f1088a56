/*
 * Puts a CloseGuard on a real window and checks when closing or minimising goes through at once
 * and when it waits for the staff password. The guard learns what it needs through callbacks:
 * whether a form is open, whether a password fits, and the name of the staff member. A test asks
 * the window for the change, answers the prompt through enter() or its cancel button, and then
 * reads the window's own state.
 */
#include "platform/appregistry.h"
#include "screens/options/closeguard.h"
#include "screens/options/staffpasswordprompt.h"
#include "settings/global.h"
#include "settings/lang.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
class CloseGuardTest : public ::testing::Test {
protected:
    CloseGuardTest() {
        Global::setLang(lang);
        window.resize(800, 600);
        CloseGuard::Parts parts;
        parts.window = &window;
        // Reads the fixture's flag at the time of the call, so a test can switch formOpen after
        // the guard has been built.
        parts.guardNeeded = [this] { return formOpen; };
        parts.passwordMatches = [](const QString& candidate) { return candidate == "geheim"; };
        parts.staffName = [] { return QStringLiteral("anna"); };
        guard = std::make_unique<CloseGuard>(parts);
        window.show();
    }

    void enter(const QString& text) {
        guard->Prompt().passwordField()->setText(text);
        guard->Prompt().okButton()->click();
    }

    AppRegistry registry;
    Global global{nullptr, nullptr};
    Lang lang;
    QWidget window;
    bool formOpen = true;
    // Declared last and therefore destroyed first, while the window and the flag its callbacks use
    // still exist.
    std::unique_ptr<CloseGuard> guard;
};
}  // namespace

TEST_F(CloseGuardTest, WhileAFormIsOpenTheWindowClosesOnlyAfterThePassword) {
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(guard->Prompt().isVisible());
    EXPECT_TRUE(guard->Prompt().findChild<QLabel*>("staffPasswordText")->text().contains("anna"));

    // A wrong password leaves the prompt standing, so another try needs no new close.
    enter("falsch");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(guard->Prompt().isVisible());

    // Cancelled, the next close asks again.
    guard->Prompt().cancelButton()->click();
    EXPECT_FALSE(guard->Prompt().isVisible());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(guard->Prompt().isVisible());

    enter("geheim");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CloseGuardTest, WithoutAFormTheWindowClosesAtOnce) {
    formOpen = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(guard->Prompt().isVisible());
}

TEST_F(CloseGuardTest, WhileAFormIsOpenTheWindowIsMinimisedOnlyAfterThePassword) {
    // Full screen comes first, so that refusing the minimised flag can be seen to leave the
    // full-screen state untouched.
    window.setWindowState(Qt::WindowFullScreen);
    window.setWindowState(Qt::WindowFullScreen | Qt::WindowMinimized);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isFullScreen());
    ASSERT_TRUE(guard->Prompt().isVisible());
    EXPECT_EQ(guard->Prompt().findChild<QLabel*>("staffPasswordTitel")->text(),
              Global::GetLStr("minimiseAppTitle"));
    EXPECT_TRUE(guard->Prompt().findChild<QLabel*>("staffPasswordText")->text().contains("anna"));

    enter("falsch");
    EXPECT_FALSE(window.isMinimized());
    // The request outlives the wrong entry: the right password now minimises the window without it
    // being asked again.
    enter("geheim");
    EXPECT_TRUE(window.isMinimized());
    // Qt counts a minimised window as visible, so this tells minimising apart from closing.
    EXPECT_TRUE(window.isVisible());

    // Shown again, the window is guarded again.
    window.setWindowState(Qt::WindowFullScreen);
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(guard->Prompt().isVisible());
}

TEST_F(CloseGuardTest, AGrantedMinimisingDoesNotCloseTheWindowUnasked) {
    window.setWindowState(Qt::WindowMinimized);
    enter("geheim");
    ASSERT_TRUE(window.isMinimized());
    // The password was spent on the minimising. Closing raises a prompt of its own, recognised by
    // its title.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(guard->Prompt().findChild<QLabel*>("staffPasswordTitel")->text(),
              Global::GetLStr("closeAppTitle"));
}

TEST_F(CloseGuardTest, WithoutAFormTheWindowIsMinimisedAtOnce) {
    formOpen = false;
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(guard->Prompt().isVisible());
}
