/*
 * Drives the password lockout on its own and, through the OptionsTest fixture, the password
 * windows, the options dialog and the privacy panel. A fixture test stores a password or leaves it
 * out, opens a window through the options button's calls, types with enter, create or
 * confirmKorvi, and then reads which widgets show, what the credential store accepts and how the
 * fail count has moved. Waits pass by advancing the fixture's frame loop, while the plain
 * PasswordLockout tests hand in their clock values as numbers.
 */
#include "test_optionsrig.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include "support/undocheck.h"

namespace {

// Compared as a whole with the overlay's last text, so a change of wording in the window has to be
// made here too.
const QString kMismatch =
    QStringLiteral("Leider stimmt ihr Passwort nicht überein, versuchen Sie es noch einmal.");

// Collects every log line of every category while it lives.
class AllLogLines {
public:
    // The list is static and outlives the object, so it is emptied here; otherwise lines of an
    // earlier collector would count for this one.
    AllLogLines() : previous(qInstallMessageHandler(&AllLogLines::handle)) { lines().clear(); }
    // Puts the earlier handler back, so nested collectors have to end in the reverse order of
    // their creation.
    ~AllLogLines() { qInstallMessageHandler(previous); }
    // Qt's message handler is a plain function without an object, so the list it fills has to be
    // reachable statically.
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    // Lines are stored and not passed on to the previous handler, so they do not reach the usual
    // log output while a collector lives.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        lines().append(message);
    }
    QtMessageHandler previous;
};

}  // namespace

// With a limit of 3 the first two failures cost nothing and the third costs 30 seconds. From there
// each failure doubles the wait: five give 30 * 2 * 2 = 120, eight give 30 * 32 = 960. A thousand
// failures still give 960, so the doubling must neither overflow nor pass the cap.
TEST(PasswordLockout, DelaysStartAtTheFailLimitAndDoubleUpToTheCap) {
    const struct {
        int failures;
        double delay;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 30}, {4, 60}, {5, 120}, {8, 960}, {1000, 960}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PasswordLockout::DelayAfter(c.failures, 3), c.delay) << c.failures;
    }
}

TEST_F(OptionsTest, WithoutAPasswordTheOptionsButtonAsksForOneAndSavingItKeepsTheOptionsClosed) {
    options->CheckForPassword();
    EXPECT_TRUE(createShown());
    EXPECT_TRUE(backdropShown());
    EXPECT_TRUE(shown(windows.layer));

    // Equal entries close window, backdrop and layer together, but do not open the options: the
    // new password still has to be entered in the check window.
    create("Praxis-7", "Praxis-7");
    EXPECT_FALSE(createShown());
    EXPECT_FALSE(backdropShown());
    EXPECT_FALSE(shown(windows.layer));
    EXPECT_FALSE(options->IsOpen());
    EXPECT_TRUE(credentials->Matches(SettingsKeys::optionpassword, "Praxis-7"));
    // Matches accepts the password although the stored value does not contain the typed text, so
    // the store may not keep it in plain form.
    EXPECT_FALSE(credentials->get(SettingsKeys::optionpassword).contains("Praxis-7"));
    EXPECT_TRUE(windows.password->text().isEmpty());

    // The same button now finds a stored password and asks for it instead of for a new one.
    options->CheckForPassword();
    EXPECT_TRUE(checkShown());
    EXPECT_FALSE(createShown());
}

TEST_F(OptionsTest, DifferingEntriesAndAnEmptyPasswordAreRefusedWithAMessage) {
    const struct {
        const char* pw;
        const char* repeat;
        QString message;
    } cases[] = {
        {"eins", "zwei", kMismatch},
        {"", "",
         QStringLiteral("Bitte geben Sie ein Passwort ein. Ohne Passwort sind die "
                        "Einstellungen nicht geschützt.")},
    };
    for (const auto& c : cases) {
        overlay.expect(c.message);
        // Opens the create window directly, without the options button. A refusal leaves it open,
        // so the second case starts with the window already shown.
        password->SetWindow(OptionPassword::createAppPassword, true, true);
        create(c.pw, c.repeat);
        EXPECT_EQ(overlay.lastText(), c.message);
        EXPECT_TRUE(createShown());
        // A refused entry must store nothing; the second case also relies on starting without a
        // password.
        EXPECT_FALSE(OptionPassword::HasOptionPassword());
    }
}

TEST_F(OptionsTest, TheRightPasswordOpensTheOptionsAndAWrongOneOnlyShowsTheNotice) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    ASSERT_TRUE(checkShown());

    // Differs from the stored password only in the case of its first letter, so upper and lower
    // case count. One failure stays below the limit, which is why the next entry is checked at
    // once.
    enter("praxis-7");
    EXPECT_TRUE(shown(windows.errorText));
    EXPECT_TRUE(windows.appPassword->text().isEmpty());
    EXPECT_FALSE(options->IsOpen());
    EXPECT_EQ(password->lockout().failCounter, 1);

    // Success takes the earlier notice away and sets the count back from 1 to 0, so old mistakes
    // do not add up towards a later lockout.
    enter("Praxis-7");
    EXPECT_TRUE(options->IsOpen());
    EXPECT_EQ(title->text(), "Konfiguration");
    EXPECT_FALSE(shown(windows.errorText));
    EXPECT_FALSE(shown(windows.layer));
    EXPECT_EQ(password->lockout().failCounter, 0);

    // The options button while they are open closes them and brings the title back.
    options->CheckForPassword();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_EQ(title->text(), "Anamnesebogen Auswahl");
}

TEST_F(OptionsTest, ASecondPressWhileTheCheckWindowIsShownHidesItWithItsBackdrop) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    ASSERT_TRUE(checkShown() && backdropShown());
    // Nothing is entered between the two presses, so the button alone has to take down window,
    // backdrop and layer.
    options->CheckForPassword();
    EXPECT_FALSE(checkShown());
    EXPECT_FALSE(backdropShown());
    EXPECT_FALSE(shown(windows.layer));
}

TEST_F(OptionsTest, ThePasswordIsCheckedBesideTheInterfaceWhichShowsAMovingWait) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    windows.appPassword->setText("Praxis-7");
    // Clicked by hand instead of through enter(), which runs the check to its end and would leave
    // no moment in which to look at the wait.
    windows.confirmButton->click();
    ASSERT_TRUE(password->IsChecking());
    EXPECT_EQ(overlay.currentText(), QStringLiteral("Passwort wird geprüft..."));
    EXPECT_TRUE(overlay.IsOpen());
    EXPECT_FALSE(overlay.isButtonVisible()) << "a wait, not a message";
    EXPECT_FALSE(windows.confirmButton->isEnabled()) << "a second press would check twice";
    EXPECT_FALSE(options->IsOpen());
    // The verdict arrives only while frames run. It has to undo the whole waiting state: overlay
    // gone, button usable again, field emptied.
    finishCheck();
    EXPECT_TRUE(options->IsOpen());
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_TRUE(windows.confirmButton->isEnabled());
    EXPECT_TRUE(windows.appPassword->text().isEmpty());
}

TEST_F(OptionsTest, AWrongPasswordIsToldAfterItsCheckAndCounted) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    windows.appPassword->setText("raten");
    windows.confirmButton->click();
    // The click returns before the verdict is in, so neither notice nor count may be expected
    // until finishCheck has run.
    EXPECT_FALSE(shown(windows.errorText)) << "told before the check ended";
    finishCheck();
    EXPECT_TRUE(shown(windows.errorText));
    EXPECT_FALSE(options->IsOpen());
    EXPECT_EQ(password->lockout().failCounter, 1);
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(OptionsTest, AfterTheThirdWrongEntryEachFurtherCheckWaitsAGrowingDelay) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    // Each enter() waits for its verdict, so these are three separate failures, and the third
    // reaches the limit.
    for (int i = 0; i < 3; ++i) {
        enter("raten");
    }
    EXPECT_FALSE(windows.appPassword->isEnabled());
    EXPECT_TRUE(windows.waitText->text().contains("30 Sekunden"));

    // Locked: not even the right password is compared.
    windows.appPassword->setText("Praxis-7");
    // Called directly rather than through the confirm button, so the refusal has to come from the
    // lockout and not from a disabled widget.
    password->OpenOptionWindow();
    EXPECT_FALSE(options->IsOpen());

    // 30 - 10.5 leaves 19.5 seconds, which the text rounds up to 20.
    loop.advance(10.5);
    EXPECT_TRUE(windows.waitText->text().contains("20 Sekunden"))
        << windows.waitText->text().toStdString();
    // 10.5 + 20 = 30.5 seconds lie past the wait of 30, so the field comes back without a further
    // press.
    loop.advance(20.0);
    EXPECT_TRUE(windows.appPassword->isEnabled());
    EXPECT_FALSE(shown(windows.waitText));

    // A wait that has run out does not clear the count: this is the fourth failure, so the wait is
    // 30 * 2 = 60 seconds.
    enter("raten");
    EXPECT_TRUE(windows.waitText->text().contains("60 Sekunden"));
    // 59 seconds fall just short of the 60; the further 1.5 below end the wait.
    loop.advance(59.0);
    EXPECT_FALSE(windows.appPassword->isEnabled());
    loop.advance(1.5);
    enter("Praxis-7");
    EXPECT_TRUE(options->IsOpen());
    EXPECT_EQ(password->lockout().failCounter, 0);
}

TEST_F(OptionsTest, TheLockoutsCountAndWaitSurviveARestart) {
    storeOptionPassword("Praxis-7");
    options->CheckForPassword();
    for (int i = 0; i < 3; ++i) {
        enter("raten");
    }
    ASSERT_FALSE(windows.appPassword->isEnabled());

    // The app starts again: new windows' state, the same settings file.
    options.reset();
    // Goes after the options, which hold a plain pointer to it. Without this reset, the assignment
    // below would build the new object while the old one still lived on the same widgets.
    password.reset();
    // The widgets outlive both objects and still carry the locked state. They are put back by
    // hand, so that the lock seen below can only stem from the settings.
    windows.appPassword->setEnabled(true);
    windows.confirmButton->setEnabled(true);
    windows.waitText->hide();
    password = std::make_unique<OptionPassword>(windows);
    EXPECT_EQ(password->lockout().failCounter, 3);
    EXPECT_TRUE(password->lockout().IsLocked(loop.now()));
    // A little under the full 30 seconds, because real time goes by between storing and reading
    // back.
    EXPECT_GT(password->lockout().SecondsLeft(loop.now()), 28.0);
    windows.appPassword->setText("Praxis-7");
    password->OpenOptionWindow();
    EXPECT_TRUE(form.panel->isHidden()) << "the right password waits like any other";
    EXPECT_FALSE(windows.appPassword->isEnabled());
    EXPECT_TRUE(shown(windows.waitText));

    // More than the rest of the 30 seconds, whatever the restart has used up of them.
    loop.advance(31.0);
    EXPECT_TRUE(windows.appPassword->isEnabled());
    // The count goes on: the next wrong entry waits twice as long.
    enter("raten");
    // The count goes from the restored 3 to 4, and four failures give 60 seconds; a count begun
    // anew would give no wait at all.
    EXPECT_TRUE(windows.waitText->text().contains("60 Sekunden"))
        << windows.waitText->text().toStdString();
}

TEST(PasswordLockout, TheStoredCountAndNextTryAreReadBackAndClearedBySuccess) {
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.ini"));
    {
        PasswordLockout lockout;
        lockout.AttachTo(&settings, "lock", 100.0);
        // Four failures are one past the limit, hence 30 * 2 = 60 seconds.
        for (int i = 0; i < 4; ++i) {
            lockout.RecordFailure(100.0);
        }
        ASSERT_NEAR(lockout.SecondsLeft(100.0), 60.0, 1e-9);
    }
    PasswordLockout restarted;
    // The new clock stands at 5 where the old one stood at 100, as after a restart. The 60 seconds
    // left have to carry over to it, so the next try cannot be stored as a bare clock value. The
    // tolerance of 2 leaves room for real time passing in between.
    restarted.AttachTo(&settings, "lock", 5.0);
    EXPECT_EQ(restarted.failCounter, 4);
    EXPECT_NEAR(restarted.SecondsLeft(5.0), 60.0, 2.0);
    // The wait ends at about 5 + 60 = 65 on the new clock, so 66 lies behind it.
    EXPECT_FALSE(restarted.IsLocked(66.0));

    // Success has to reach the settings as well: the third object learns of it only from there.
    restarted.RecordSuccess();
    PasswordLockout again;
    again.AttachTo(&settings, "lock", 0.0);
    EXPECT_EQ(again.failCounter, 0);
    EXPECT_FALSE(again.IsLocked(0.0));
}

TEST(PasswordLockout, ANextTryFarInTheFutureWaitsNoLongerThanTheLongestDelay) {
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath("settings.ini"));
    // The keys are the prefix given to AttachTo followed by FailCounter and NextTry. The next try
    // is a calendar time in UTC.
    settings.setInt("lockFailCounter", 9);
    settings.set("lockNextTry", "2999-01-01T00:00:00.000Z");
    PasswordLockout lockout;
    lockout.AttachTo(&settings, "lock", 0.0);
    // The wait read back is capped. Without the cap, a next try centuries ahead would keep the
    // entry locked for as long.
    EXPECT_DOUBLE_EQ(lockout.SecondsLeft(0.0), PasswordLockout::kLongestDelaySeconds);
}

TEST_F(OptionsTest, AKeptKorviPasswordReplacesAForgottenOneAndNothingShowsOrLogsAPassword) {
    // Installed before the first password is stored, so that lines written while storing are
    // collected too.
    AllLogLines log;
    storeOptionPassword("vergessen");
    Global::SetKorviLoginPW("korvi-geheim");
    options->CheckForPassword();
    windows.forgotButton->click();
    EXPECT_TRUE(shown(windows.tippPanel));

    // No way round the confirmation.
    password->CreateNewPassword();
    EXPECT_FALSE(createShown());

    windows.korviConfirmButton->click();
    ASSERT_TRUE(shown(windows.korviPasswordPanel));
    confirmKorvi("korvi-falsch");
    EXPECT_FALSE(password->korviConfirmed());
    EXPECT_TRUE(shown(windows.korviErrorText));
    // A wrong Korvi entry counts in the same lockout as a wrong options password.
    EXPECT_EQ(password->lockout().failCounter, 1);

    confirmKorvi("korvi-geheim");
    EXPECT_TRUE(password->CheckForActive(OptionPassword::showPassword));
    EXPECT_FALSE(checkShown());
    // The panel has to say something, but the loop at the end checks that it names none of the
    // passwords.
    EXPECT_FALSE(windows.showPasswordText->text().isEmpty());

    windows.newPasswordButton->click();
    EXPECT_TRUE(createShown());
    EXPECT_TRUE(password->comeFromTipp);
    // Saves over the forgotten password without asking for it; afterwards the old one must no
    // longer match.
    create("neu-und-sicher", "neu-und-sicher");
    EXPECT_TRUE(credentials->Matches(SettingsKeys::optionpassword, "neu-und-sicher"));
    EXPECT_FALSE(credentials->Matches(SettingsKeys::optionpassword, "vergessen"));
    EXPECT_FALSE(shown(windows.layer));

    // Covers each password this test stores or types, the refused one included.
    for (const char* secret : {"vergessen", "korvi-geheim", "korvi-falsch", "neu-und-sicher"}) {
        EXPECT_FALSE(windows.showPasswordText->text().contains(secret));
        for (const QString& line : AllLogLines::lines()) {
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
    }
}

TEST_F(OptionsTest, WithoutAKeptKorviPasswordTheSessionLoginConfirmsAndWithoutOneNothingDoes) {
    storeOptionPassword("vergessen");
    options->CheckForPassword();
    password->ShowPassword();

    // With no kept password and no session login there is nothing to compare with. That is told as
    // unavailable and not as wrong, so the count stays at 0.
    confirmKorvi("irgendwas");
    EXPECT_FALSE(password->korviConfirmed());
    EXPECT_EQ(windows.korviErrorText->text(),
              lang.languageMessageDE.value("korviPasswordUnavailable"));
    EXPECT_EQ(password->lockout().failCounter, 0);

    // From here on the fixture's callback answers true or false, so a wrong entry is refused and
    // the exact login confirms.
    sessionLogin = QStringLiteral("heute-angemeldet");
    confirmKorvi("falsch");
    EXPECT_FALSE(password->korviConfirmed());
    confirmKorvi("heute-angemeldet");
    EXPECT_TRUE(password->korviConfirmed());

    // Closing the window lets the confirmation go.
    password->CloseWindow();
    EXPECT_FALSE(password->korviConfirmed());
    EXPECT_FALSE(shown(windows.layer));
    password->CreateNewPassword();
    EXPECT_FALSE(createShown());
}

TEST_F(OptionsTest, TheCreatePromptOfASessionStartWaitsForTheLoginScreen) {
    // The fixture's callback reads this member at each call, so changing it here is enough.
    loginScreenShown = false;
    password->OpenCreateAppPassword();
    EXPECT_FALSE(createShown());

    loginScreenShown = true;
    password->OpenCreateAppPassword();
    EXPECT_TRUE(createShown());
    EXPECT_TRUE(backdropShown());

    // Taken down first, so that createShown() below could only be true if the prompt had opened
    // anew despite the stored password.
    password->SetWindow(OptionPassword::createAppPassword, false, false);
    storeOptionPassword("gesetzt");
    password->OpenCreateAppPassword();
    EXPECT_FALSE(createShown());
}

TEST_F(OptionsTest, CallOptionsLeadsToTheCheckWindowWithAPasswordAndStraightInWithout) {
    QWidget clientNrPanel(&screen);
    clientNrPanel.show();
    // With no password stored, CheckForPassword asks for a new one, while CallOptions opens the
    // options at once. A second call closes them.
    options->CallOptions();
    EXPECT_TRUE(options->IsOpen());
    EXPECT_EQ(title->text(), "Konfiguration");
    options->CallOptions();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_EQ(title->text(), "Anamnesebogen Auswahl");

    storeOptionPassword("Praxis-7");
    options->CallOptions();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_TRUE(checkShown());
    EXPECT_TRUE(backdropShown());
}

// Closed, the options give the title line back to the screen beneath them, whichever it is.
TEST_F(OptionsTest, CloseOptionsActsOnlyOnOpenOptionsAndRestoresTheScreensTitle) {
    // On closed options the call must leave the title as it is, since no opening has replaced it.
    options->CloseOptions();
    EXPECT_EQ(title->text(), "Anamnesebogen Auswahl");
    for (const char* screenTitle : {"Patientensuche", "Anamnese"}) {
        SCOPED_TRACE(screenTitle);
        // Set before the opening, because the title found at that moment is the one to come back.
        title->setText(QString::fromUtf8(screenTitle));
        options->CallOptions();
        ASSERT_TRUE(options->IsOpen());
        EXPECT_EQ(title->text(), "Konfiguration");
        form.closeButton->click();
        EXPECT_FALSE(options->IsOpen());
        EXPECT_EQ(title->text(), QString::fromUtf8(screenTitle));
    }
}

TEST_F(OptionsTest, TheSwitchesFollowOnlyTheValuesTheyKnow) {
    const struct {
        const char* size;
        int expectedOn;  // index of the size switch on, -1 for the earlier state
    } sizes[] = {{"23", 0}, {"30", 1}, {"40", 2}, {"20", 2}, {"", 2}};
    // The rows build on each other: "40" switches on index 2, and "20" and the empty text are
    // unknown and leave it on.
    for (const auto& c : sizes) {
        options->SetSchriftgroesseToggle(c.size);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form.schriftgroesse[i]->isChecked(), i == c.expectedOn) << c.size;
        }
    }
    options->setAnsichtToggle("druck");
    EXPECT_TRUE(form.ansicht[1]->isChecked());
    EXPECT_FALSE(form.ansicht[0]->isChecked());
    // The capital letter makes this value unknown, so the switch set by "druck" stays on; the
    // lower-case spelling below is accepted.
    options->setAnsichtToggle("Klassisch");
    EXPECT_TRUE(form.ansicht[1]->isChecked());
    options->setAnsichtToggle("klassisch");
    EXPECT_TRUE(form.ansicht[0]->isChecked());
}

TEST_F(OptionsTest, ThePrivacyPanelOpensFromItsButtonsAndSaysNothingOfThePatientIsKept) {
    OpenDatenschutz::Parts parts = OpenDatenschutz::buildPanel(&screen);
    // Filled in before the OpenDatenschutz object is made, as its constructor takes the finished
    // parts.
    parts.openButtons = {form.datenschutzBtn};
    parts.lookupText = [this](const QString& key) { return lang.languageMainDE.value(key); };
    OpenDatenschutz datenschutz(parts);
    EXPECT_FALSE(shown(parts.datenschutzPanel));
    form.datenschutzBtn->click();
    EXPECT_TRUE(shown(parts.datenschutzPanel));
    EXPECT_TRUE(parts.statement->text().contains("hält dieses Tablet nichts mehr von Ihnen fest"));
    parts.closeButton->click();
    EXPECT_FALSE(shown(parts.datenschutzPanel));
    EXPECT_FALSE(Lang().languageMainEN.value("datenschutzText").isEmpty());
}

// A password typed into the options' windows is kept nowhere in its field once the window has
// taken it: not even with the field shown plainly could an undo bring it back.
TEST_F(OptionsTest, TypedPasswordsStayInNoFieldOnceTaken) {
    options->CheckForPassword();
    ASSERT_TRUE(createShown());
    // Typed key by key because QLineEdit's setText clears the undo history; only typed text can
    // leave something to undo.
    QTest::keyClicks(windows.password, "Praxis-7");
    QTest::keyClicks(windows.passwordRepeat, "Praxis-7");
    windows.savePasswordButton->click();
    ASSERT_TRUE(credentials->Matches(SettingsKeys::optionpassword, "Praxis-7"));
    EXPECT_TRUE(NothingToUndo(windows.password));
    EXPECT_TRUE(NothingToUndo(windows.passwordRepeat));

    options->CheckForPassword();
    ASSERT_TRUE(checkShown());
    // A wrong entry this time: a refused password must not stay in the field's history either.
    QTest::keyClicks(windows.appPassword, "praxis-7");
    windows.confirmButton->click();
    finishCheck();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_TRUE(NothingToUndo(windows.appPassword));
}
