// The app's main window against practice-sim: the link started by the composition root, the
// tenant dropdown and indicator it fills, and the login through the Login screen's widgets.
#include "app/mainwindow.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/session.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "sim/simprocess.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace {

// These texts are compared with the overlay's text for exact equality, so they only match under
// the German device language that SetUp installs.
const QString kLookup = "Anfrage wird gesendet... Bitte warten";
const QString kPleaseWait = "Bitte warten...";
const QString kLoggingIn = "Verbindung zum Korvi-Server wird aufgebaut";
const QString kLoginWrong = "Die Anmeldedaten sind nicht korrekt.";
const QString kCertificateRefused =
    "Vorsicht, Das Zertifikat der verschlüsselten SSL-Verbindung konnte nicht verifiziert "
    "werden. Es wird empfohlen, dieser Internetverbindung nicht zu vertrauen.";

// SetUp starts the simulated practice but no window. A test can therefore prepare the sim first,
// as the nested lookup answer does, and then call openWindow, after which the link starts without
// further input.
class AppAgainstSim : public TempDirTest {
protected:
    // The language override has to stand before a test builds its window. A sim that doesn't start
    // is a fatal failure here, so gtest skips the test body.
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
    }

    // The window goes first, while the sim and the language override it ran with still exist. A
    // test may have reset it already, and a second reset does nothing.
    void TearDown() override {
        window.reset();
        // Network objects are deleted later; without an event loop running, only this does it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        language.reset();
    }

    // Call this after the sim is running, since the endpoint comes from its base URL. Without an
    // argument the config's trust set stays empty as an optional, which is not the same as an
    // empty list. A failed ASSERT in here leaves only this helper, not the calling test.
    void openWindow(std::optional<QList<QSslCertificate>> trusted = std::nullopt) {
        MainWindow::Config config;
        config.dataDir = path();
        // The tests advance the frame loop themselves, one frame per pass of runUntil.
        config.realClock = false;
        config.clientNumber = QStringLiteral("93000001");
        config.endpoint = sim.baseUrl();
        config.trustedCertificates = std::move(trusted);
        config.passwordHashing = PasswordHash::ScryptParams{10, 8, 1};
        window = std::make_unique<MainWindow>(config);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs frames and network events until `condition` holds or `seconds` of wall time have
    // passed; every overlay text on screen meanwhile is noted.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30) {
        // The overlay is noted once before the loop, so a text already on screen counts even when
        // the condition holds at once. The condition is called repeatedly and must have no side
        // effects. The default of 30 seconds gives a limit of 30000 ms.
        QElapsedTimer timer;
        timer.start();
        noteOverlay();
        while (!condition() && timer.elapsed() < seconds * 1000) {
            // The limit of 5 ms gives the frame below its turn even while network events keep
            // coming.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window->frameLoop().runFrames(1);
            // Looking after each single frame catches messages that are replaced soon afterwards.
            // One that opens and closes within the same pass goes unnoticed.
            noteOverlay();
        }
        // Asked once more after the loop, so a condition fulfilled in the very last pass still
        // counts as success.
        return condition();
    }

    void noteOverlay() {
        if (window->overlay().IsOpen())
            seen.insert(window->overlay().messageText()->text());
    }

    bool overlayShows(const QString& text) {
        return window->overlay().IsOpen() && window->overlay().messageText()->text() == text;
    }

    // Waits for three things together, because an open session alone does not mean that the
    // overlay has closed or that the login button can be pressed. On a timeout the failure prints
    // the overlay's text, which usually tells why.
    void openSession() {
        ASSERT_TRUE(runUntil([this] {
            // The panel follows the link's reports.
            return window->link().KorviSessionOK() && !window->overlay().IsOpen() &&
                   panel().loginButton()->isEnabled();
        })) << window->overlay().messageText()->text().toStdString();
    }

    // Every text the overlay showed is one the test allows: no error slipped by unnoticed.
    void expectOnlyShown(QSet<QString> allowed) {
        // The two waiting texts are allowed in every test. The set is a copy, so the caller's list
        // is not changed. Only texts noted during runUntil are judged.
        allowed << kLookup << kPleaseWait;
        for (const QString& text : seen)
            EXPECT_TRUE(allowed.contains(text))
                << "unexpected overlay text: " << text.toStdString();
    }

    LoginScreen& panel() { return window->loginScreen(); }

    // Members are destroyed in reverse order, so the window goes before the language override, the
    // override before the registry it was built on, and the sim last. Keep this order when adding
    // members.
    SimProcess sim;
    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
    QSet<QString> seen;
};

}  // namespace

TEST_F(AppAgainstSim, ConnectsByItselfFillsTheTenantsAndLogsInThroughThePanel) {
    openWindow();
    // Looked at before runUntil has run a single frame: without a session nobody can log in.
    EXPECT_FALSE(panel().loginButton()->isEnabled());
    openSession();

    QComboBox* tenants = panel().mandantDropDown();
    // Fatal, because the entries read next need both tenants to be there.
    ASSERT_EQ(tenants->count(), 2);
    EXPECT_EQ(tenants->itemText(0), "1 - Zahnarztpraxis Dr. Lindner");
    EXPECT_EQ(tenants->itemText(1), "12 - Kieferorthopädie am Markt");
    EXPECT_TRUE(LinkColors::same(window->connectionIndicator().color(), LinkColors::green()));
    EXPECT_TRUE(panel().loginButton()->isEnabled());
    EXPECT_EQ(panel().statusText()->text(), "Verbunden. Bitte melden Sie sich an.");
    EXPECT_TRUE(LinkColors::same(panel().verbindungPunkt()->color(), LinkColors::green()));
    // With the session open and nothing in flight, the link has no work on the frame loop.
    EXPECT_FALSE(window->link().Session().HasFrameStep());

    // One key press moves the choice from index 0 to index 1, the tenant numbered 12. Index and
    // number differ on purpose: the checks below expect 12 as the login's tenant and 1 as the
    // stored selection.
    QTest::keyClick(tenants, Qt::Key_Down);
    ASSERT_EQ(tenants->currentIndex(), 1);
    QTest::keyClicks(panel().loginNameInputField(), "empfang");
    QTest::keyClicks(panel().loginPwInputField(), "demo");
    QTest::mouseClick(panel().loginButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([this] { return window->link().Login().GetLoggedIn(); }))
        << window->overlay().messageText()->text().toStdString();
    // The login can be reported while its progress message is still open. The result is not used
    // here, since the overlay is checked again further down.
    runUntil([this] { return !window->overlay().IsOpen(); });

    // The header names the tenant the login went out for.
    ASSERT_GT(window->link().Login().GetTenants().size(), 1);
    EXPECT_EQ(window->screenFlow().elements().angemeldetText->text(),
              QString::fromUtf8("Angemeldet als empfang\nMandant: ") +
                  window->link().Login().GetTenants()[1].name);
    EXPECT_TRUE(window->link().Login().GetTenants()[1].caption().startsWith("12 - "));
    EXPECT_FALSE(window->link().Login().GetTenants()[1].name.isEmpty());
    EXPECT_EQ(window->link().Login().GetMdid(), "12");
    EXPECT_EQ(Global::Settings().GetInt("SelectedMandant"), 1);
    EXPECT_EQ(Global::Settings().Get("korviok"), "1");
    EXPECT_FALSE(window->overlay().IsOpen());
    expectOnlyShown({kLoggingIn});

    // The typed password stays in memory: nothing the app wrote holds it.
    window.reset();
    // Listed after the window is gone, so files written while it closes are included. Only files
    // directly in the data directory are listed.
    const QStringList written = QDir(path()).entryList(QDir::Files);
    // Without this check an empty directory would let the loop below pass without having read
    // anything.
    ASSERT_TRUE(written.contains("settings.ini"));
    for (const QString& name : written) {
        QFile file(QDir(path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_FALSE(file.readAll().contains("demo")) << name.toStdString();
    }
}

TEST_F(AppAgainstSim, AWrongPasswordShowsTheLoginTextAndTheUserStaysOnTheLogin) {
    openWindow();
    openSession();
    QTest::keyClicks(panel().loginNameInputField(), "empfang");
    QTest::keyClicks(panel().loginPwInputField(), "falsch");
    // Return in the password field has to send the login just as the button does in the test
    // above.
    QTest::keyClick(panel().loginPwInputField(), Qt::Key_Return);
    ASSERT_TRUE(runUntil([this] { return overlayShows(kLoginWrong); }))
        << window->overlay().messageText()->text().toStdString();

    EXPECT_FALSE(window->link().Login().GetLoggedIn());
    // A refused login does not cost the session, so the next try needs no new connection.
    EXPECT_TRUE(window->link().KorviSessionOK());
    EXPECT_TRUE(window->overlay().GetButton()->isVisible());
    EXPECT_TRUE(window->screenFlow().elements().angemeldetText->text().isEmpty());
    QTest::mouseClick(window->overlay().GetButton(), Qt::LeftButton);
    EXPECT_FALSE(window->overlay().IsOpen());
    // The password is emptied and has the focus for the next try.
    EXPECT_TRUE(panel().loginPwInputField()->text().isEmpty());
    EXPECT_TRUE(panel().loginPwInputField()->hasFocus());
    EXPECT_EQ(panel().loginNameInputField()->text(), "empfang");
    expectOnlyShown({kLoggingIn, kLoginWrong});
}

TEST_F(AppAgainstSim, ATrustSetWithoutTheSimsAuthorityRefusesItsCertificate) {
    // The trust set holds only a different authority, so the sim's certificate has no issuer the
    // app accepts.
    openWindow(QSslCertificate::fromPath(SimProcess::otherCaFile()));
    ASSERT_TRUE(runUntil([this] { return overlayShows(kCertificateRefused); }))
        << window->overlay().messageText()->text().toStdString();
    EXPECT_TRUE(LinkColors::same(window->connectionIndicator().color(), LinkColors::red()));
    // The connection ends before any tenant list arrives.
    EXPECT_EQ(panel().mandantDropDown()->count(), 0);
    EXPECT_FALSE(panel().loginButton()->isEnabled());
    // The dot's colour and its words say the same.
    EXPECT_TRUE(LinkColors::same(panel().verbindungPunkt()->color(), LinkColors::red()));
    EXPECT_EQ(panel().statusText()->text(), "Keine Verbindung zur Praxis.");
    expectOnlyShown({kCertificateRefused});
}

TEST_F(AppAgainstSim, ALookupAnswerNestedDeepEndsAsTheClientNumberMessage) {
    // The result is valid JSON of 400001 characters: 200000 opening brackets, a zero and 200000
    // closing ones. Code that called itself once per bracket would be 200000 calls deep.
    const std::string deep = std::string(200000, '[') + "0" + std::string(200000, ']');
    // The nested text travels as a plain string value, so the control message itself stays flat.
    // It replaces one lookup answer only.
    const nlohmann::ordered_json control = {{"fault", "replace"},
                                            {"on", "lookup"},
                                            {"times", 1},
                                            {"answer", "{\"error\": " + deep + "}"}};
    // Ordered before the window opens, because the window sends its lookup without being asked.
    ASSERT_TRUE(sim.control(QByteArray::fromStdString(control.dump())).isOk());
    const QString wrongNumber =
        "Es wurde keine Trelvo-Client Nr. eingegeben oder die Trelvo-Client Nr. ist falsch. "
        "Versuchen Sie es bitte noch einmal.";
    openWindow();
    ASSERT_TRUE(runUntil([&] { return overlayShows(wrongNumber); }))
        << window->overlay().messageText()->text().toStdString();
    EXPECT_TRUE(LinkColors::same(window->connectionIndicator().color(), LinkColors::red()));
    EXPECT_EQ(panel().statusText()->text(), "Keine Verbindung zur Praxis.");
    expectOnlyShown({wrongNumber});
}
