/*
 * Opens a questionnaire by real key presses and clicks on the app's window, against a simulator
 * process started first. Each step of Drive() waits in runUntil() for the screen the next step
 * needs, and the first wait that fails ends the run with a short text in error_. The form's
 * request and its loaded document are caught from the link's signal on the way.
 */
#include "support/openform.h"

#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
#include "platform/frameloop.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

OpenForm::OpenForm() {
    german = std::make_unique<DeviceLocaleOverride>(registry, QStringLiteral("de"));
    if (!sim.start()) {
        error_ = sim.errorText();
        // No window exists after this return, so window(), request() and load() may be used only
        // once error() is found empty.
        return;
    }
    MainWindow::Config config;
    config.dataDir = dir.path();
    config.realClock = false;
    config.clientNumber = QStringLiteral("93000001");
    config.endpoint = sim.baseUrl();
    window_ = std::make_unique<MainWindow>(config);
    window_->resize(1280, 800);
    window_->show();
    // Connected before Drive() runs, or the questionnaire's arrival would go unrecorded; the
    // window as context ends the connection with it.
    QObject::connect(&window_->link(), &ESConnect::questionnaireArrived, window_.get(),
                     [this](const FormRequest& r, const QuestionnaireLoad& l) {
                         request_ = r;
                         load_ = l;
                     });
    error_ = Drive();
}

OpenForm::~OpenForm() {
    // The window goes first, so that its link never outlives the simulator it talks to.
    window_.reset();
    sim.stop();
}

bool OpenForm::runUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents() leaves deferred deletes alone, and no event loop runs here to carry them
        // out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window_->frameLoop().runFrames(1);
    }
    // Asked once more, so a condition met by the very last pass still counts after the deadline.
    return condition();
}

QString OpenForm::Drive() {
    LoginScreen& login = window_->loginScreen();
    if (!runUntil(
            [&] { return window_->link().KorviSessionOK() && login.loginButton()->isEnabled(); }))
        return QStringLiteral("no session");
    QTest::keyClicks(login.loginNameInputField(), "empfang");
    QTest::keyClicks(login.loginPwInputField(), "demo");
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    ManageLogin& flow = window_->manageLogin();
    using Screen = ManageLogin::Screen;
    if (!runUntil([&] { return flow.CurrentScreen() == Screen::NumberEntry; }))
        return QStringLiteral("no login");
    QTest::keyClicks(window_->screenFlow().elements().inputField, "1003");
    QTest::mouseClick(window_->screenFlow().elements().searchButton, Qt::LeftButton);
    if (!runUntil([&] { return flow.CurrentScreen() == Screen::PatientChoice; }))
        return QStringLiteral("no search");
    QTest::mouseClick(flow.PatientButtons().first(), Qt::LeftButton);
    if (!runUntil([&] { return flow.CurrentScreen() == Screen::Selection; }))
        return QStringLiteral("no selection");
    QTest::mouseClick(flow.Selection().FirstListButtons().first(), Qt::LeftButton);
    // Both are needed: load_ is what load() dereferences, and the form may still be building when
    // the document has arrived.
    if (!runUntil(
            [&] { return load_.has_value() && window_->anamneseScreen().loadUI().IsFormLoaded(); }))
        return QStringLiteral("no form");
    return QString();
}
