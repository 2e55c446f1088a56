/*
 * Drives a staff password prompt through its field and buttons and checks when it confirms,
 * refuses, locks and empties itself. The fixture supplies the password check and the clock, so a
 * test can count comparisons and move time. Each test calls Ask first, then reads the counters,
 * the error text or the lockout state.
 */
#include "platform/appregistry.h"
#include "screens/options/staffpasswordprompt.h"
#include "settings/global.h"
#include "settings/lang.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {
class StaffPromptTest : public ::testing::Test {
protected:
    StaffPromptTest() {
        Global::setLang(lang);
        parent.resize(800, 600);
        // A child widget counts as visible only while its ancestors are shown, so the isVisible()
        // check needs this.
        parent.show();
        prompt = new StaffPasswordPrompt(
            [this](const QString& candidate) {
                ++checks;
                return candidate == "geheim";
            },
            &parent);
        prompt->setClock([this] { return now; });
        QObject::connect(prompt, &StaffPasswordPrompt::confirmed, [this] { ++confirmations; });
    }

    void enter(const QString& text) {
        prompt->passwordField()->setText(text);
        prompt->okButton()->click();
    }

    AppRegistry registry;
    Global global{nullptr, nullptr};
    Lang lang;
    QWidget parent;
    StaffPasswordPrompt* prompt = nullptr;
    // In seconds, moved by hand so that no test has to wait.
    double now = 0.0;
    int checks = 0;
    int confirmations = 0;
};
}  // namespace

TEST_F(StaffPromptTest, ThePromptNamesTheStaffMemberAndTheRightPasswordConfirms) {
    prompt->Ask("anna");
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(prompt->findChild<QLabel*>("staffPasswordText")->text().endsWith("anna"));
    enter("geheim");
    EXPECT_EQ(confirmations, 1);
    EXPECT_FALSE(prompt->isVisible());
}

TEST_F(StaffPromptTest, AfterThreeWrongEntriesEvenTheRightOneWaitsTheGrowingDelay) {
    prompt->Ask("anna");
    for (const char* guess : {"eins", "zwei", "drei"})
        enter(guess);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(prompt->errorText()->text().contains("30"))
        << prompt->errorText()->text().toStdString();

    now = 29.0;
    enter("geheim");
    EXPECT_EQ(checks, 3) << "nothing is compared while locked";
    EXPECT_EQ(confirmations, 0);
    // 30 - 29 leaves 1 second; the spaces keep the digit from matching inside a longer number such
    // as 10.
    EXPECT_TRUE(prompt->errorText()->text().contains(" 1 "))
        << prompt->errorText()->text().toStdString();

    // The first lock is over, so this fourth wrong entry is compared and starts a lock of 60
    // seconds. It ends at 90.5, which is why 91.0 lets the right password through.
    now = 30.5;
    enter("vier");
    EXPECT_NEAR(prompt->lockout().SecondsLeft(now), 60.0, 1e-9);
    now = 91.0;
    enter("geheim");
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(prompt->lockout().failCounter, 0);
}

TEST_F(StaffPromptTest, AnEmptyEntryIsRefusedWithoutCounting) {
    prompt->Ask("anna");
    // Five tries, more than the three that lock.
    for (int i = 0; i < 5; ++i)
        enter("");
    EXPECT_EQ(prompt->lockout().failCounter, 0);
    EXPECT_EQ(confirmations, 0);
}

// Whichever way the prompt closes, nothing of a typed password stays in the field: not even
// with the field shown plainly could an undo bring it back.
TEST_F(StaffPromptTest, ATypedPasswordIsKeptNowhereInTheFieldOnceThePromptCloses) {
    struct Leave {
        const char* name;
        std::function<void()> leave;
    };
    const Leave ways[] = {
        {"confirmed", [this] { prompt->okButton()->click(); }},
        {"cancelled", [this] { prompt->cancelButton()->click(); }},
        {"asked again", [this] { prompt->Ask("anna"); }},
    };
    for (const Leave& way : ways) {
        SCOPED_TRACE(way.name);
        prompt->Ask("anna");
        // Typed key by key, because setText() would clear the undo history that undo() is tried on
        // below.
        QTest::keyClicks(prompt->passwordField(), "geheim");
        way.leave();
        QLineEdit* field = prompt->passwordField();
        EXPECT_TRUE(field->text().isEmpty());
        // In a password echo mode undo() only empties the line, so the check needs Normal.
        field->setEchoMode(QLineEdit::Normal);
        field->undo();
        EXPECT_TRUE(field->text().isEmpty()) << qPrintable(field->text());
        field->setEchoMode(QLineEdit::Password);
    }
}
