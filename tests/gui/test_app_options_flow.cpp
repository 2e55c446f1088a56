/*
 * Drives a MainWindow with clicks and key presses along the way to the options: creating and
 * entering their password, the lockout, replacing a forgotten password, saving the switches and
 * leaving the app. Each test gets its own data folder and a window with German texts. Frame time
 * stands still unless a test advances it, while the password check takes real time, so enter()
 * waits for it without moving the lockout on. What was saved is read back through Global.
 */
#include "app/mainwindow.h"
#include "app/practicepresentation.h"

#include "engine/loadui.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"
#include "screens/overlay/busyindicator.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The options as the staff reach them in the app: the header bar's button, the windows of
// the options password over the screen, the panel and its switches.
class AppOptionsFlow : public TempDirTest {
protected:
    // The order matters: the base class comes first because openWindow() takes path() as the data
    // folder, and the language must be set before the window builds its texts, since a test looks
    // for "30 Sekunden".
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        openWindow();
    }

    // The window goes before the language override it was built under.
    void TearDown() override {
        window.reset();
        language.reset();
    }

    // Also serves as a restart: the old window is gone before the new one opens on the same
    // folder, so settings stored in between are what the new one starts with.
    void openWindow() {
        window.reset();
        MainWindow::Config config;
        config.dataDir = path();
        // Without the real clock the tests move time by hand, which lets the lockout pass without
        // waiting for it.
        config.realClock = false;
        config.passwordHashing = PasswordHash::ScryptParams{10, 8, 1};
        window = std::make_unique<MainWindow>(config);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The link's first message (no client number) is not what these tests are about.
        window->frameLoop().advance(1.0);
        window->overlay().CloseFortschrittText();
    }

    // These accessors ask the current window on every call, so they stay right after openWindow()
    // has replaced it.
    PracticePresentation& practice() { return window->practice(); }
    const OptionPassword::Parts& pw() { return practice().passwordWindows(); }
    const OpenOptions::Form& form() { return practice().optionsForm(); }
    QAbstractButton* optionsButton() { return practice().optionsButton(); }
    QString title() { return practice().title()->text(); }

    // A tap reaches `widget` only when it is the topmost at its centre.
    void tap(QWidget* widget) {
        // A failed ASSERT in a helper ends the helper and not the test that called it, so later
        // steps may report follow-up failures.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        const QPoint centre = widget->mapTo(window.get(), widget->rect().center());
        QWidget* hit = window->childAt(centre);
        // childAt gives the deepest child, which may be a part inside the widget, so a descendant
        // counts as a hit too.
        ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit))
            << widget->objectName().toStdString() << " lies under "
            << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        // The click is sent straight to the widget and would arrive even if something covered it;
        // the check above is what proves that a finger could reach it.
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void type(QLineEdit* field, const QString& text) {
        // Key clicks add to what the field holds, so text left from an earlier try has to go
        // first.
        field->clear();
        QTest::keyClicks(field, text);
    }
    // Works only while no options password is stored, since the header button then opens the
    // window for creating one. It leaves the options closed; openOptions() has to follow to reach
    // them.
    void createPassword(const QString& password) {
        tap(optionsButton());
        ASSERT_TRUE(practice().optionPassword().CheckForActive(OptionPassword::createAppPassword));
        type(pw().password, password);
        type(pw().passwordRepeat, password);
        tap(pw().savePasswordButton);
    }
    void enter(const QString& password) {
        type(pw().appPassword, password);
        tap(pw().confirmButton);
        // The check runs beside the interface; the overlay shows the wait meanwhile.
        EXPECT_TRUE(window->overlay().busyIndicator()->isTurning());
        // Each round sleeps at least 1 ms, so a check that hangs fails the test after 60000
        // rounds, a minute or somewhat more, instead of blocking the run.
        for (int frames = 0; practice().optionPassword().IsChecking() && frames < 60000; ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Frames that take no time: the lockout counts in frame-loop time.
            window->frameLoop().runFrame(window->frameLoop().now());
        }
        ASSERT_FALSE(practice().optionPassword().IsChecking()) << "the check never ended";
        EXPECT_FALSE(window->overlay().busyIndicator()->isTurning());
    }
    // Saves the window as a PNG when ANAMNESE_SCREENSHOT_DIR names a folder.
    void snapshot(const QString& name) {
        const QString dir = qEnvironmentVariable("ANAMNESE_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // Pending events are handled first, so that the picture shows the state the test has just
        // reached.
        QCoreApplication::processEvents();
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    void openOptions(const QString& password) {
        tap(optionsButton());
        enter(password);
        ASSERT_TRUE(practice().options().IsOpen());
    }

    // Members are destroyed in reverse order: the window first, then the override, then the
    // registry the override was given. Keep this order.
    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
};

TEST_F(AppOptionsFlow, TheHeaderButtonCreatesThePasswordThenGuardsTheOptionsWithIt) {
    // Opening the options changes the title; this is what must come back when they close.
    const QString before = title();
    createPassword("Praxis-7");
    EXPECT_FALSE(practice().options().IsOpen());
    EXPECT_TRUE(pw().layer->isHidden());

    tap(optionsButton());
    ASSERT_TRUE(practice().optionPassword().CheckForActive(OptionPassword::passwordCheck));
    snapshot("options-password");
    // The third wrong entry is the one that locks: the field goes dead and the wait text names 30
    // seconds.
    for (int i = 0; i < 3; ++i)
        enter("raten");
    EXPECT_FALSE(practice().options().IsOpen());
    EXPECT_FALSE(pw().appPassword->isEnabled());
    EXPECT_TRUE(pw().waitText->isVisible());
    EXPECT_TRUE(pw().waitText->text().contains("30 Sekunden"))
        << pw().waitText->text().toStdString();

    // One second more than the lockout. Trying again without this step would meet a disabled
    // field, as enter() itself lets no frame time pass.
    window->frameLoop().advance(31.0);
    enter("Praxis-7");
    EXPECT_TRUE(practice().options().IsOpen());
    EXPECT_TRUE(form().panel->isVisible());
    EXPECT_EQ(title(), OpenOptions::Konfiguration());
    snapshot("options-dialog");

    // The header button works both ways: with the options open it closes them and asks for no
    // password.
    tap(optionsButton());
    EXPECT_FALSE(practice().options().IsOpen());
    EXPECT_EQ(title(), before);
}

TEST_F(AppOptionsFlow, DifferingEntriesShowTheMessageOverTheCreateWindow) {
    tap(optionsButton());
    type(pw().password, "eins");
    type(pw().passwordRepeat, "zwei");
    tap(pw().savePasswordButton);
    ASSERT_TRUE(window->overlay().IsOpen());
    // The window for creating stays open beneath the message, and nothing has been stored, so the
    // staff can correct their entry.
    EXPECT_TRUE(practice().optionPassword().CheckForActive(OptionPassword::createAppPassword));
    EXPECT_FALSE(OptionPassword::HasOptionPassword());
    // The overlay's button can be tapped: it lies over the password windows.
    tap(window->overlay().GetButton());
}

TEST_F(AppOptionsFlow, AKeptKorviPasswordLetsAForgottenOptionsPasswordBeReplaced) {
    createPassword("vergessen");
    // The way out of a forgotten password checks against this kept one, so it must be stored
    // before the button is tapped.
    Global::SetKorviLoginPW("korvi-geheim");
    tap(optionsButton());
    tap(pw().forgotButton);
    tap(pw().korviConfirmButton);
    type(pw().korviPasswordInput, "korvi-geheim");
    tap(pw().korviCheckButton);
    // Leads back to the two fields for creating a password, which this time replace the stored
    // one.
    tap(pw().newPasswordButton);
    type(pw().password, "neu");
    type(pw().passwordRepeat, "neu");
    tap(pw().savePasswordButton);
    // Opening the options proves that the new password was really stored, beyond the windows
    // having closed.
    openOptions("neu");
}

TEST_F(AppOptionsFlow, SavingStoresEverySwitch) {
    createPassword("Praxis-7");
    const struct {
        // Indexes the font size buttons: 0 stores "23", 1 stores "30" and 2 stores "40". For the
        // layout below, 0 stores "klassisch" and 1 "druck".
        int size;
        const char* stored;
        int ansicht;
        const char* layout;
        bool on;
    } cases[] = {
        {0, "23", 1, "druck", true}, {1, "30", 0, "klassisch", false}, {2, "40", 1, "druck", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        openOptions("Praxis-7");
        // click() acts on the button wherever it lies, while tap() would need it scrolled into
        // view and uncovered.
        form().schriftgroesse[c.size]->click();
        form().ansicht[c.ansicht]->click();
        form().signature->setChecked(c.on);
        form().farbuebernahme->setChecked(c.on);
        tap(form().saveButton);
        EXPECT_FALSE(practice().options().IsOpen());
        // No practice is known yet, so saving asks the platform: its progress covers all.
        window->overlay().CloseFortschrittText();
        EXPECT_EQ(Global::Settings().Get(SettingsKeys::schriftgroesse), c.stored);
        EXPECT_EQ(Global::Settings().Get(SettingsKeys::ansicht), c.layout);
        EXPECT_EQ(Global::ToggleSignature(), c.on);
        EXPECT_EQ(Global::GetFarbuebernahme(), c.on);
        // Turning the colour adoption off must also clear uiColored. The rows that turn it on make
        // no statement about that key.
        if (!c.on)
            EXPECT_EQ(Global::Settings().Get(SettingsKeys::uiColored), "false");
    }
}

TEST_F(AppOptionsFlow, OnlyASavedChangeOfTheSignatureTellsTheSendControl) {
    createPassword("Praxis-7");
    // A known start, so that the first row, which switches to true, counts as a change.
    Global::Settings().Set(SettingsKeys::signature, "false");
    QSignalSpy told(&practice(), &PracticePresentation::signatureSettingChanged);
    const struct {
        bool on;
        // Signals expected from this one save. From the stored false, saving true gives 1, true
        // again 0, false 1 and false again 0.
        int told;
    } saves[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.on);
        // Cleared before the options open, so a signal sent by just opening them or moving the
        // switch would be counted too.
        told.clear();
        openOptions("Praxis-7");
        form().signature->setChecked(save.on);
        tap(form().saveButton);
        window->overlay().CloseFortschrittText();
        EXPECT_EQ(told.count(), save.told);
        EXPECT_EQ(Global::ToggleSignature(), save.on);
    }
}

TEST_F(AppOptionsFlow, ASavedLayoutAndSizeShowOnTheSwitchesAtTheNextStart) {
    Global::Settings().Set(SettingsKeys::schriftgroesse, "30");
    Global::Settings().Set(SettingsKeys::ansicht, "druck");
    // The settings above were written while the first window was already built, so a new one is
    // needed to read them at its start.
    openWindow();
    EXPECT_TRUE(form().schriftgroesse[1]->isChecked());
    EXPECT_TRUE(form().ansicht[1]->isChecked());
    EXPECT_TRUE(window->anamneseScreen().loadUI().builder().IsPrintLayout());
}

TEST_F(AppOptionsFlow, ClosingOrMinimisingTheWindowAsksForTheOptionsPassword) {
    createPassword("Praxis-7");
    window->close();
    // The close is refused for now: the window stays and the password window opens in its place.
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(practice().optionPassword().CheckForActive(OptionPassword::passwordCheck));
    // Cancelling puts the password window away, so the next check shows that minimising opens it
    // by itself.
    tap(pw().cancelCheckButton);

    window->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(window->isMinimized());
    ASSERT_TRUE(practice().optionPassword().CheckForActive(OptionPassword::passwordCheck));
    enter("raten");
    // Lets a minimising that was merely queued take effect, so that it could not slip past the
    // next line.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMinimized());

    // The password window from minimising is still open after the wrong entry. The close request
    // now decides what the right password does: the window closes, and it neither minimises nor
    // opens the options.
    window->close();
    enter("Praxis-7");
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(practice().options().IsOpen());
}

// A kiosk has no window controls: the practice's IT leaves the app from the options, which
// lie behind the password already.
TEST_F(AppOptionsFlow, TheOptionsQuitTheAppWithoutAskingAgain) {
    createPassword("Praxis-7");
    openOptions("Praxis-7");
    // It comes last among the settings, below what a short screen shows at first.
    auto* settings = form().panel->findChild<QScrollArea*>(QStringLiteral("OptionenScroll"));
    ASSERT_NE(settings, nullptr);
    settings->ensureWidgetVisible(form().quitButton);
    // The scrolling has to be done before tap() works out where the button's centre lies.
    QCoreApplication::processEvents();
    tap(form().quitButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(practice().options().IsOpen());
    // The password was given on the way into the options, so quitting from there must not open the
    // check a second time, as closing the window does.
    EXPECT_FALSE(practice().optionPassword().CheckForActive(OptionPassword::passwordCheck));
}

TEST_F(AppOptionsFlow, WithoutAnOptionsPasswordTheWindowClosesAsAnyOther) {
    // No password was created in this test, so there is nothing to ask for and the first close
    // goes through.
    window->close();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
