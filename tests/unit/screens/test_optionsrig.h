/*
 * Builds a whole options screen for each test: stores in files of the test's own, the options
 * panel, the password windows and the saving, joined by callbacks that read or record in fixture
 * members. SetUp works from the stores through password and options to the saver, because each
 * later object takes pointers to earlier ones. Tests then act on the widgets as a user would,
 * through form and windows. A check of the options password ends only while frames run, so enter
 * drives the loop until the verdict is in.
 */
#pragma once

#include "platform/appregistry.h"
#include "platform/credentialstore.h"
#include "platform/frameloop.h"
#include "platform/settingsstore.h"
#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"
#include "screens/options/savesettings.h"
#include "screens/overlay/opendatenschutz.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "settings/settingskeys.h"
#include "support/recordingoverlay.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// The options dialog, its password windows, saving and the privacy panel on one screen, with
// their own stores and a link that records what it was asked to do.
class OptionsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        settings = std::make_unique<SettingsStore>(path("settings.ini"));
        credentials = std::make_unique<CredentialStore>(path("credentials.json"),
                                                        PasswordHash::ScryptParams{10, 8, 1});
        global = std::make_unique<Global>(settings.get(), credentials.get());
        screen.resize(1280, 800);
        title = new QLabel(QStringLiteral("Anamnesebogen Auswahl"), &screen);
        form = OpenOptions::buildPanel(&screen);

        OptionPassword::Parts pw = OptionPassword::buildWindows(&screen);
        pw.optionMenue = form.panel;
        pw.text = title;
        pw.overlay = &overlay;
        pw.loop = &loop;
        pw.lookupText = [this](const QString& key) { return lang.languageMainDE.value(key); };
        pw.lookupMessage = [this](const QString& key) { return lang.languageMessageDE.value(key); };
        // Three answers: no session login gives nullopt, meaning that nothing can be compared,
        // which is not the same as a wrong password. Otherwise the candidate has to equal the
        // login exactly.
        pw.sessionLoginMatches = [this](const QString& candidate) -> std::optional<bool> {
            if (!sessionLogin) {
                return std::nullopt;
            }
            return candidate == *sessionLogin;
        };
        pw.loginScreenShown = [this] { return loginScreenShown; };
        // A copy whose pointers name the same widgets that OptionPassword works on, so tests can
        // type and click through it.
        windows = pw;
        password = std::make_unique<OptionPassword>(pw);
        overlay.expect(lang.languageMainDE.value(QStringLiteral("passwordChecking")));

        OpenOptions::Parts parts = OpenOptions::Parts::from(form);
        parts.optionPw = password.get();
        parts.text = title;
        options = std::make_unique<OpenOptions>(parts);

        SaveSettings::Parts save = SaveSettings::Parts::from(form, options.get());
        // These callbacks answer from members or record into them, so a test sets the answer
        // beforehand and reads the calls afterwards.
        save.link.EServiceSessionOK = [this] { return practiceKnown; };
        save.link.GetHalvoUID = [this](const QString& id) { lookups.append(id); };
        save.link.ClearStartSessionConnection = [this] { ++sessionStartsCleared; };
        save.link.Relogin = [this](bool) { ++relogins; };
        save.InitButton = [this] { ++sendOptionRefreshes; };
        save.ChangeFontSize = [this](int size) { fontSizes.append(size); };
        saver = std::make_unique<SaveSettings>(save);
    }

    void storeOptionPassword(const QString& pw) {
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // noted.
        ASSERT_TRUE(credentials->set(SettingsKeys::optionpassword, pw));
    }
    // The fixture does not show the screen, so isVisible() would be false for its children.
    // isHidden() asks for the widget's own state; one that is not hidden itself counts as shown
    // even inside a hidden parent.
    bool shown(const QWidget* widget) const { return !widget->isHidden(); }
    bool checkShown() const { return password->CheckForActive(OptionPassword::passwordCheck); }
    bool createShown() const { return password->CheckForActive(OptionPassword::createAppPassword); }
    bool backdropShown() const { return password->CheckForActive(OptionPassword::background); }
    // Returns once the verdict is in, so tests can read the result at once. While the confirm
    // button is disabled its click does nothing, and no check starts.
    void enter(const QString& pw) {
        windows.appPassword->setText(pw);
        windows.confirmButton->click();
        finishCheck();
    }
    // The hash runs beside the interface: frames until its verdict is in.
    void finishCheck() {
        // Ends at once when no check runs. The bound of 60000 rounds with a pause of a millisecond
        // each gives a check at least a minute, after which the test fails instead of hanging.
        for (int frames = 0; password->IsChecking() && frames < 60000; ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Frames that take no time: the lockout counts in frame-loop time.
            loop.runFrame(loop.now());
        }
        ASSERT_FALSE(password->IsChecking()) << "the check never ended";
    }
    // Runs no frames, unlike enter(): the entry is saved or refused by the time the click returns.
    void create(const QString& pw, const QString& repeat) {
        windows.password->setText(pw);
        windows.passwordRepeat->setText(repeat);
        windows.savePasswordButton->click();
    }
    void confirmKorvi(const QString& pw) {
        windows.korviPasswordInput->setText(pw);
        windows.korviCheckButton->click();
    }

    // Members are destroyed from the last to the first, so saver, options and password go before
    // the screen, loop and stores they point to. Keep that order when adding members.
    AppRegistry registry;
    FrameLoop loop;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<Global> global;
    const Lang lang;
    RecordingOverlay overlay;
    QWidget screen;
    QLabel* title = nullptr;
    OpenOptions::Form form;
    OptionPassword::Parts windows;
    std::unique_ptr<OptionPassword> password;
    std::unique_ptr<OpenOptions> options;
    std::unique_ptr<SaveSettings> saver;

    // Empty stands for a session without a login.
    std::optional<QString> sessionLogin;
    bool loginScreenShown = true;
    bool practiceKnown = true;
    QStringList lookups;
    int sessionStartsCleared = 0;
    int relogins = 0;
    int sendOptionRefreshes = 0;
    QList<int> fontSizes;
};
