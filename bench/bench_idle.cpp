// Wake-ups of an idle app, screen by screen. Each measurement starts a process with fresh
// home folders (no real settings are read or written), lets it settle, and counts the
// voluntary context switches of its main thread over ten seconds: each one is the thread
// going to sleep after having been woken.
// - The built `anamnese` with no server: the login screen waiting for its practice.
// - This program as the app against practice-sim, driven to one screen each (the login screen,
//   a form page in the classic and in the print layout, the closing text, the signature pad,
//   an open message overlay) and then left alone, on the app's real clock.
// The floor, measured in the same run, is an idle Qt application with one shown, empty window
// and no timers. Aim: fewer than 20 in 10 s on every screen.

#include "app/mainwindow.h"
#include "app/patientround.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/settingsstore.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/navigationbar.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "sim/simprocess.h"
#include "tool/fillaction.h"
#include "tool/formdriver.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"
#include "support/freshenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;
constexpr int kReadyMs = 120000;
constexpr const char* kFloorArgument = "--idle-floor";
constexpr const char* kScreenArgument = "--idle-screen";
constexpr const char* kReady = "READY";

std::map<std::string, double> wakeups;  // by benchmark name, counted over kMeasureMs

// -1 when the count cannot be read (the process is gone, or no /proc).
long long voluntarySwitches(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:")) {
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return -1;
}

// A child that says when it is on its screen prints kReady on a line of its own.
bool waitForReady(QProcess& child) {
    QByteArray out;
    QDeadlineTimer deadline(kReadyMs);
    while (!out.contains(kReady) && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    return out.contains(kReady);
}

void stopChild(QProcess& child) {
    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(10000);
    }
}

void measureIdle(benchmark::State& state, const std::string& name, const QString& program,
                 const QStringList& args, bool saysReady) {
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess child;
        child.setProcessEnvironment(FreshEnvironment(home, QStringLiteral("offscreen")));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!saysReady) {
            child.setStandardOutputFile(QProcess::nullDevice());
        }
        child.start(program, args);
        if (!child.waitForStarted(10000)) {
            return state.SkipWithError(qPrintable(program + " did not start"));
        }
        if (saysReady && !waitForReady(child)) {
            stopChild(child);
            return state.SkipWithError(qPrintable(args.join(' ') + " never reached its screen"));
        }
        QThread::msleep(kSettleMs);
        const long long before = voluntarySwitches(child.processId());
        QThread::msleep(kMeasureMs);
        const long long after = voluntarySwitches(child.processId());
        const bool alive = child.state() == QProcess::Running;
        stopChild(child);
        if (before < 0 || after < 0 || !alive) {
            return state.SkipWithError(qPrintable(program + " ended before the measurement"));
        }
        const double count = static_cast<double>(after - before);
        state.counters["wakeups_per_10s"] = count;
        wakeups[name] = count;
    }
}

void BM_IdleQtFloor(benchmark::State& state) {
    measureIdle(state, "floor", QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFloorArgument)}, false);
}
BENCHMARK(BM_IdleQtFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_IdleAppWithoutServer(benchmark::State& state) {
    measureIdle(state, "app without server", QStringLiteral(ANAMNESE_APP_PATH), {}, false);
}
BENCHMARK(BM_IdleAppWithoutServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// practice-sim runs here, not in the child: the child ends by a signal and leaves nothing behind.
void BM_IdleScreen(benchmark::State& state, const char* screen) {
    SimProcess sim;
    if (!sim.start()) {
        return state.SkipWithError(qPrintable(sim.errorText()));
    }
    measureIdle(state, screen, QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kScreenArgument), QString::fromLatin1(screen), sim.baseUrl()},
                true);
}
BENCHMARK_CAPTURE(BM_IdleScreen, login, "login")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleScreen, form_classic, "form-classic")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleScreen, form_print, "form-print")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleScreen, closing_text, "closing-text")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleScreen, signature, "signature")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleScreen, overlay, "overlay")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The floor's process: nothing but a shown window and the event loop.
int runFloor(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

// The app driven to one screen on its real clock, as a patient and the staff would get there.
class ScreenDriver {
public:
    ScreenDriver(const QString& screen, const QString& endpoint)
        : screen(screen), endpoint(endpoint) {}

    // Empty when the screen is reached, else what went wrong.
    QString Reach() {
        if (screen == u"form-print") {
            SettingsStore(QDir(data.path()).filePath(QStringLiteral("settings.ini")))
                .set(SettingsKeys::ansicht, SettingsKeys::ansichtDruck);
        }
        MainWindow::Config config;
        config.dataDir = data.path();
        config.clientNumber = QStringLiteral("93000001");
        config.endpoint = endpoint;
        config.trustedCertificates = QSslCertificate::fromPath(SimProcess::caFile());
        window = std::make_unique<MainWindow>(config);
        Global::Settings().Set(SettingsKeys::signature, screen == u"signature"
                                                            ? QStringLiteral("true")
                                                            : QStringLiteral("false"));
        window->resize(1280, 800);
        window->show();
        if (!WaitFor([this] {
                return window->link().KorviSessionOK() && !window->overlay().IsOpen() &&
                       window->loginScreen().loginButton()->isEnabled();
            })) {
            return QStringLiteral("no session");
        }
        if (screen == u"login") {
            return QString();
        }
        const QString form = OpenForm();
        if (!form.isEmpty() || screen.startsWith(u"form")) {
            return form;
        }
        return Finish();
    }

private:
    // Sleeps in the event loop until `done` holds or the time is up.
    bool WaitFor(const std::function<bool()>& done) {
        QTimer timeUp;
        timeUp.setSingleShot(true);
        timeUp.start(kReadyMs / 2);
        while (!done() && timeUp.isActive()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return done();
    }

    static void Tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    QString OpenForm() {
        LoginScreen& login = window->loginScreen();
        QTest::keyClicks(login.loginNameInputField(), "empfang");
        QTest::keyClicks(login.loginPwInputField(), "demo");
        Tap(login.loginButton());
        ManageLogin& flow = window->manageLogin();
        using Screen = ManageLogin::Screen;
        if (!WaitFor([&] { return flow.CurrentScreen() == Screen::NumberEntry; })) {
            return QStringLiteral("no login");
        }
        const ScreenFlowView::Elements& e = window->screenFlow().elements();
        QTest::keyClicks(e.inputField, "1003");
        Tap(e.searchButton);
        if (!WaitFor([&] { return flow.CurrentScreen() == Screen::PatientChoice; })) {
            return QStringLiteral("no search");
        }
        Tap(flow.PatientButtons().first());
        if (!WaitFor([&] {
                return flow.CurrentScreen() == Screen::Selection ||
                       flow.CurrentScreen() == Screen::SelectionWithAnswers;
            })) {
            return QStringLiteral("no selection");
        }
        if (flow.Selection().FirstListButtons().isEmpty() &&
            e.neuerAnamnesebogenButton->isVisible()) {
            Tap(e.neuerAnamnesebogenButton);
        }
        if (flow.Selection().FirstListButtons().isEmpty()) {
            return QStringLiteral("no questionnaire offered");
        }
        Tap(flow.Selection().FirstListButtons().first());
        if (flow.AnamLogin().QuestionOpen()) {
            Tap(e.uebernehmenNein);
        }
        if (!WaitFor([&] {
                return flow.CurrentScreen() == Screen::Form && !window->overlay().IsOpen() &&
                       window->anamneseScreen().loadUI().IsFormLoaded();
            })) {
            return QStringLiteral("no form");
        }
        QCoreApplication::processEvents();
        QWidget* intro = window->anamneseScreen().EinfuehrungsText();
        if (intro->isVisible()) {
            Tap(intro->findChild<QAbstractButton*>(QStringLiteral("einfuehrungWeiter")));
        }
        return QString();
    }

    // From the form to the closing text, the signature pad or the overlay's message.
    QString Finish() {
        SeitenAnzahlAnzeige& pages = window->patientRound().Anzeige();
        if (screen != u"overlay") {
            FormDriver driver(window->anamneseScreen().loadUI(), [&pages](int page) {
                pages.GotoView(page);
                QCoreApplication::processEvents();
            });
            for (const char* entry : {"  1", "  3", " 11", " 41"}) {
                if (!driver.Perform({QString::fromLatin1(entry),
                                     FillAction::Kind::Tap,
                                     QStringLiteral("Nein"),
                                     {}})) {
                    return QStringLiteral("no answer for entry %1").arg(entry);
                }
            }
            if (!driver.Perform({QStringLiteral("  8"),
                                 FillAction::Kind::Type,
                                 QStringLiteral("Dr. Hausarzt"),
                                 {}})) {
                return QStringLiteral("no family doctor");
            }
        }
        pages.GotoView(pages.GetSeiteanzahl());
        QCoreApplication::processEvents();
        Tap(window->anamneseScreen().Navigation().send);
        if (screen == u"overlay") {
            return WaitFor([this] { return window->overlay().IsOpen(); })
                       ? QString()
                       : QStringLiteral("no message for the missing answers");
        }
        const AbschlussTextPanel& closing = window->anamneseScreen().Abschluss();
        if (!WaitFor([&] { return closing.panel->isVisible(); })) {
            return QStringLiteral("no closing text");
        }
        if (screen == u"closing-text") {
            return QString();
        }
        Tap(closing.weiter);
        SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
        return WaitFor([&] { return bridge.pad() && bridge.pad()->isVisible(); })
                   ? QString()
                   : QStringLiteral("no signature pad");
    }

    QString screen;
    QString endpoint;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
};

int runScreen(int argc, char** argv, const QString& screen, const QString& endpoint) {
    QApplication app(argc, argv);
    // As the app's main sets it: a steady text cursor.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    AppRegistry registry;
    const DeviceLocaleOverride german(registry, QStringLiteral("de"));
    ScreenDriver driver(screen, endpoint);
    const QString error = driver.Reach();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "error: %s: %s\n", qPrintable(screen), qPrintable(error));
        return 1;
    }
    std::printf("%s\n", kReady);
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kFloorArgument) == 0) {
        return runFloor(argc, argv);
    }
    if (argc > 3 && std::strcmp(argv[1], kScreenArgument) == 0) {
        return runScreen(argc, argv, QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter([](const FastestRunReporter&) {
        const auto floor = wakeups.find("floor");
        if (floor == wakeups.end()) {
            return;
        }
        std::printf("idle wake-ups in %d s (aim: below 20 on every screen), floor %.0f:\n",
                    kMeasureMs / 1000, floor->second);
        for (const auto& [name, count] : wakeups) {
            if (name != floor->first) {
                std::printf("  %-32s %4.0f  ratio to floor %.2f\n", name.c_str(), count,
                            count / std::max(1.0, floor->second));
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
