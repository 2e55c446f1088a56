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
    std::unique_ptr<CloseGuard> guard;
};
}  // namespace

TEST_F(CloseGuardTest, WhileAFormIsOpenTheWindowClosesOnlyAfterThePassword) {
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(guard->Prompt().isVisible());
    EXPECT_TRUE(guard->Prompt().findChild<QLabel*>("staffPasswordText")->text().contains("anna"));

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
