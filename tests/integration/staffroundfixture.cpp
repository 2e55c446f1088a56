/*
 * Runs the app's main window against a simulated practice server and steers it through the staff's
 * part: login, patient search and choice of a questionnaire. SetUp() starts the server, and
 * openWindow() has to follow before any other step, since the window takes its address and data
 * folder from there. runUntil() carries the waiting: it handles events, advances frames and
 * collects overlay texts in `seen`, which expectOnlyShown() judges at the end. The other steps
 * click or type through widgets and wait with runUntil() for the screen that should follow.
 */
#include "integration/staffroundfixture.h"

#include "app/practicepresentation.h"

#include "link/esconnect.h"
#include "platform/frameloop.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/buttonloadpatient.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

void StaffRound::SetUp() {
    TempDirTest::SetUp();
    language.emplace(registry, QStringLiteral("de"));
    ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
}

void StaffRound::TearDown() {
    // The window goes first, while the locale override is still in place; the override ends only
    // after the window's leftover objects are deleted.
    window.reset();
    // Network objects are deleted later; without an event loop running, only this does it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    language.reset();
}

void StaffRound::openWindow() {
    MainWindow::Config config;
    config.dataDir = path();
    // The window does not follow real time; its frames are run by hand through the frame loop, as
    // runUntil() does.
    config.realClock = false;
    config.clientNumber = QStringLiteral("93000001");
    config.endpoint = sim.baseUrl();
    config.passwordHashing = PasswordHash::ScryptParams{10, 8, 1};
    window = std::make_unique<MainWindow>(config);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

bool StaffRound::runUntil(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer timer;
    timer.start();
    const auto note = [this] {
        if (window->overlay().IsOpen())
            seen.insert(overlayText());
    };
    // Noted before the first check too, so an overlay already open is recorded even if the
    // condition holds at once. Texts that come and go between two notes are not seen.
    note();
    while (!condition() && timer.elapsed() < seconds * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        // Objects given to deleteLater() are not freed by processEvents() alone here, so their
        // deletion is triggered on every turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->frameLoop().runFrames(1);
        note();
    }
    // Asked once more after the loop, so a condition met in the last turn still counts. A timeout
    // is reported only through the return value, which callers have to check.
    return condition();
}

void StaffRound::runFor(double seconds) {
    QElapsedTimer timer;
    timer.start();
    // The limit is a second longer than the wait, so the condition ends it: for 2 seconds it holds
    // at 2000 ms, before the limit of 3000 ms.
    runUntil([&] { return timer.elapsed() >= seconds * 1000; }, seconds + 1);
}

void StaffRound::tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    // The click goes to the widget itself, at its centre, even if something lies over it. Callers
    // therefore wait for the overlay to close first.
    QTest::mouseClick(widget, Qt::LeftButton);
}

void StaffRound::logIn(const QString& user, const QString& password) {
    ASSERT_TRUE(runUntil([this] {
        return window->link().KorviSessionOK() && !window->overlay().IsOpen() &&
               window->loginScreen().loginButton()->isEnabled();
    })) << overlayText().toStdString();
    // A new installation offers to create the options password first; staff put it off.
    QAbstractButton* later = window->practice().passwordWindows().cancelCreateButton;
    if (later && later->isVisible())
        tap(later);
    LoginScreen& login = window->loginScreen();
    // The keys are added to whatever the field holds, so both fields are expected to be empty at
    // this point.
    QTest::keyClicks(login.loginNameInputField(), user);
    QTest::keyClicks(login.loginPwInputField(), password);
    tap(login.loginButton());
    ASSERT_TRUE(runUntil([this] {
        return screen() == ManageLogin::Screen::NumberEntry && !window->overlay().IsOpen();
    })) << overlayText().toStdString();
}

// Key events carry any character; QTest's own helpers take ASCII only.
void StaffRound::type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The field takes the character from the event's text, so the key code can stay unknown
        // even for umlauts.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

void StaffRound::search(const QString& text) {
    QLineEdit* field = window->screenFlow().elements().inputField;
    // Without this, a second search would append its text to the first.
    field->clear();
    type(field, text);
    tap(window->screenFlow().elements().searchButton);
}

void StaffRound::clickPatient(const QString& patNr) {
    for (QPushButton* button : window->manageLogin().PatientButtons()) {
        // Patient buttons are told apart by the number in their ButtonLoadPatient child, which
        // each button in the list must have.
        if (button->findChild<ButtonLoadPatient*>()->patNr == patNr) {
            tap(button);
            return;
        }
    }
    FAIL() << "no button for patient " << patNr.toStdString();
}

QString StaffRound::overlayText() const {
    return window->overlay().messageText()->text();
}

bool StaffRound::overlayShows(const QString& text) const {
    return window->overlay().IsOpen() && overlayText() == text;
}

QString StaffRound::header() const {
    return window->screenFlow().elements().loginFensterText->text();
}

QStringList StaffRound::captions(const QList<QPushButton*>& buttons) {
    QStringList texts;
    // The caption is in a child label named "Text", not in the button's own text.
    for (const QPushButton* button : buttons)
        texts << button->findChild<QLabel*>(QStringLiteral("Text"))->text();
    return texts;
}

QPushButton* StaffRound::buttonCaptioned(const QList<QPushButton*>& buttons,
                                         const QString& start) const {
    // The first button whose caption starts with `start` wins. A start of " 1 - " does not match
    // "11 - ", thanks to the leading space. Without a match the result is null, which tap()
    // reports as a failure.
    for (QPushButton* button : buttons)
        if (button->findChild<QLabel*>(QStringLiteral("Text"))->text().startsWith(start))
            return button;
    return nullptr;
}

void StaffRound::snapshot(const QString& name) {
    const QString dir = qEnvironmentVariable("ANAMNESE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Widgets shown by the last step lay themselves out over a few turns of the event loop.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QTest::qWait(300);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void StaffRound::expectOnlyShown(QSet<QString> allowed) const {
    // These progress messages belong to an ordinary run. `allowed` is a copy, so the caller's set
    // stays as it was.
    allowed << QStringLiteral("Anfrage wird gesendet... Bitte warten")
            << QStringLiteral("Bitte warten...")
            << QStringLiteral("Verbindung zum Korvi-Server wird aufgebaut")
            << QStringLiteral("Patientensuche gestartet...")
            << QStringLiteral("Auswahl wird geladen...");
    for (const QString& text : seen)
        EXPECT_TRUE(allowed.contains(text)) << "unexpected overlay text: " << text.toStdString();
}
