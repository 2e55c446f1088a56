// The app's start, each against a minimal Qt Widgets app (one window with one label) that this
// benchmark runs from its own executable in the same run, on the offscreen platform and on X
// (an Xvfb of the tablet's size that the benchmark starts on a free display):
// - time from the process start to the login screen's first frame, as the built `anamnese`
//   reports it under the logging category anamnese.startup, and its memory (RSS and PSS from
//   /proc) a moment later, once the rest of the window is built; aims: time <= 2x, memory
//   <= 1.6x the minimal app's;
// - memory with the 1,000-entry questionnaire open in the main window (offscreen, the round
//   driven against practice-sim in a child process of this benchmark); aim: <= 2.5x; and
//   once every page has been turned to (each page is built when it is first wanted).
// The ratios of the fastest repetition (time) and of the smallest reading (memory) are
// printed after the table.

#include "app/firstframenote.h"
#include "app/mainwindow.h"
#include "app/patientround.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
#include "link/questionnairecommands.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"
#include "support/freshenvironment.h"
#include "support/largedocument.h"
#include "support/openform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr const char* kFloorArgument = "--start-floor";
constexpr const char* kFormArgument = "--form-open";
constexpr const char* kPagedArgument = "--form-paged";
constexpr int kWaitMs = 60000;
// The app builds what the login screen does not show right after its first frame; the memory
// is read once that is done, as the login screen stands waiting.
constexpr int kSettleMs = 300;
const QByteArray kFirstFrame = "first frame";
const QByteArray kFormOpen = "form open";

struct Memory {
    double rssMb = 0;
    double pssMb = 0;
};

// The smallest reading of each run by name ("floor/offscreen", "app/xcb", ...).
std::map<std::string, Memory> smallest;

std::optional<Memory> MemoryOf(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return std::nullopt;
    Memory memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        const double mb = parts[1].toDouble() / 1024.0;
        if (parts[0] == "Rss:")
            memory.rssMb = mb;
        else if (parts[0] == "Pss:")
            memory.pssMb = mb;
    }
    return memory;
}

void NoteMemory(const std::string& name, const Memory& memory) {
    const auto it = smallest.find(name);
    if (it == smallest.end()) {
        smallest[name] = memory;
        return;
    }
    it->second.rssMb = std::min(it->second.rssMb, memory.rssMb);
    it->second.pssMb = std::min(it->second.pssMb, memory.pssMb);
}

// Xvfb of the tablet's size on a display it picks itself; stopped on destruction.
class VirtualDisplay {
public:
    VirtualDisplay() {
        server.setProgram(QStringLiteral("Xvfb"));
        server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start();
        if (!server.waitForStarted(10000))
            return;
        QByteArray number;
        while (!number.endsWith('\n') && server.waitForReadyRead(10000))
            number += server.readAllStandardOutput();
        if (!number.trimmed().isEmpty())
            name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay() {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    }
    QString name;  // empty when no display came up

private:
    QProcess server;
};

VirtualDisplay* display = nullptr;

struct Launch {
    QString program;
    QStringList arguments;
    QString platform;
    QByteArray readyLine;
    // Ends by itself after its reading, so that its own children (practice-sim) end with it.
    bool endsItself = false;
    // From the ready line to the memory reading.
    int settleMs = kSettleMs;
};

// One start of a child: seconds to its ready line and its memory then; an error text else.
struct Started {
    double seconds = 0;
    Memory memory;
    QString error;
};

Started StartOnce(const Launch& launch) {
    Started result;
    QTemporaryDir home;
    QProcessEnvironment env = FreshEnvironment(home, launch.platform);
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("*.debug=false\nanamnese.startup.info=true"));
    if (launch.platform == QLatin1String("xcb"))
        env.insert(QStringLiteral("DISPLAY"), display->name);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    child.start(launch.program, launch.arguments);
    QByteArray seen;
    while (!seen.contains(launch.readyLine) && clock.elapsed() < kWaitMs &&
           child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(50);
        seen += child.readAllStandardError();
    }
    result.seconds = clock.nsecsElapsed() / 1e9;
    QThread::msleep(launch.settleMs);
    if (!seen.contains(launch.readyLine))
        result.error = launch.program + QStringLiteral(" never reported \"") +
                       QString::fromLatin1(launch.readyLine) + QStringLiteral("\": ") +
                       QString::fromLocal8Bit(seen.right(400));
    else if (const std::optional<Memory> memory = MemoryOf(child.processId()))
        result.memory = *memory;
    else
        result.error = QStringLiteral("no memory reading of the child");
    if (!launch.endsItself || !child.waitForFinished(kWaitMs))
        child.kill();
    child.waitForFinished(10000);
    return result;
}

void Measure(benchmark::State& state, const std::string& name, const Launch& launch) {
    if (launch.platform == QLatin1String("xcb") && display->name.isEmpty())
        return state.SkipWithError("no Xvfb display");
    for (auto _ : state) {
        const Started started = StartOnce(launch);
        if (!started.error.isEmpty())
            return state.SkipWithError(qPrintable(started.error));
        state.SetIterationTime(started.seconds);
        state.counters["rss_mb"] = started.memory.rssMb;
        state.counters["pss_mb"] = started.memory.pssMb;
        NoteMemory(name, started.memory);
    }
}

Launch Floor(const char* platform) {
    return {QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kFloorArgument)},
            QString::fromLatin1(platform),
            kFirstFrame};
}

Launch App(const char* platform) {
    return {QStringLiteral(ANAMNESE_APP_PATH),
            {QStringLiteral("--windowed")},
            QString::fromLatin1(platform),
            kFirstFrame};
}

void BM_StartFloor(benchmark::State& state, const char* platform) {
    Measure(state, std::string("floor/") + platform, Floor(platform));
}

void BM_StartApp(benchmark::State& state, const char* platform) {
    Measure(state, std::string("app/") + platform, App(platform));
}

void BM_FormOpenApp(benchmark::State& state) {
    Measure(state, "form/offscreen",
            {QCoreApplication::applicationFilePath(),
             {QString::fromLatin1(kFormArgument)},
             QStringLiteral("offscreen"),
             kFormOpen,
             true,
             0});
}

void BM_FormPagedThroughApp(benchmark::State& state) {
    Measure(state, "paged/offscreen",
            {QCoreApplication::applicationFilePath(),
             {QString::fromLatin1(kPagedArgument)},
             QStringLiteral("offscreen"),
             kFormOpen,
             true});
}

void Starts(benchmark::internal::Benchmark* b) {
    b->Iterations(3)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_StartFloor, offscreen, "offscreen")->Apply(Starts);
BENCHMARK_CAPTURE(BM_StartApp, offscreen, "offscreen")->Apply(Starts);
BENCHMARK_CAPTURE(BM_StartFloor, xcb, "xcb")->Apply(Starts);
BENCHMARK_CAPTURE(BM_StartApp, xcb, "xcb")->Apply(Starts);
BENCHMARK(BM_FormOpenApp)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormPagedThroughApp)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An aim of 0: a figure shown beside the aimed one, with none of its own. The aims hold for
// the resident memory; the proportional share depends on what else runs on the machine.
void PrintRatio(const char* what, double value, double floor, const char* unit, double aim) {
    if (value <= 0 || floor <= 0)
        return;
    std::printf("%s: %.1f %s, floor %.1f %s, ratio %.2f", what, value, unit, floor, unit,
                value / floor);
    if (aim > 0)
        std::printf(" (aim <= %.1f)", aim);
    std::printf("\n");
}

void PrintRatios(const FastestRunReporter& runs) {
    for (const char* platform : {"offscreen", "xcb"}) {
        const std::string p = platform;
        PrintRatio(("start to first frame, " + p).c_str(), runs.fastest("BM_StartApp/" + p) * 1e3,
                   runs.fastest("BM_StartFloor/" + p) * 1e3, "ms", 2.0);
        const Memory app = smallest["app/" + p];
        const Memory floor = smallest["floor/" + p];
        PrintRatio(("RSS at the login screen, " + p).c_str(), app.rssMb, floor.rssMb, "MB", 1.6);
        PrintRatio(("PSS at the login screen, " + p).c_str(), app.pssMb, floor.pssMb, "MB", 0);
    }
    const Memory form = smallest["form/offscreen"];
    const Memory floor = smallest["floor/offscreen"];
    PrintRatio("RSS with 1,000 entries open, offscreen", form.rssMb, floor.rssMb, "MB", 2.5);
    PrintRatio("PSS with 1,000 entries open, offscreen", form.pssMb, floor.pssMb, "MB", 0);
    const Memory paged = smallest["paged/offscreen"];
    if (paged.rssMb > 0 && floor.rssMb > 0)
        std::printf("RSS with 1,000 entries paged through, offscreen: %.1f MB, ratio %.2f\n",
                    paged.rssMb, paged.rssMb / floor.rssMb);
}

// The floor's process: a shown window with one label and the event loop.
int RunFloor(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Anmeldung"), &window);
    (new QVBoxLayout(&window))->addWidget(label);
    window.resize(1280, 800);
    new FirstFrameNote(&window);
    window.show();
    return app.exec();
}

// The main window against practice-sim with the practice's questionnaire open, then the
// 1,000 entries shown in its place and painted; with `pageThrough` every page turned to.
int RunFormOpen(int argc, char** argv, bool pageThrough) {
    QApplication app(argc, argv);
    OpenForm open;
    if (!open.error().isEmpty()) {
        std::fprintf(stderr, "error: %s\n", qPrintable(open.error()));
        return 1;
    }
    QuestionnaireLoad large = open.load();
    large.document = nlohmann::ordered_json::parse(LargeDocument().toStdString());
    ESConnect& link = open.window().link();
    if (!open.window().anamneseScreen().ShowForm(
            open.request(), large, link.Questionnaires().Texts().einleitung,
            link.Questionnaires().GetPraxAbschlussText(), false)) {
        std::fprintf(stderr, "error: no large form\n");
        return 1;
    }
    QElapsedTimer settle;
    settle.start();
    open.runUntil([&] { return settle.elapsed() > 500; });
    SeitenAnzahlAnzeige& pages = open.window().patientRound().Anzeige();
    for (int page = 2; pageThrough && page <= pages.GetSeiteanzahl(); ++page) {
        pages.GotoView(page);
        settle.restart();
        open.runUntil([&] { return settle.elapsed() > 20; });
    }
    std::fprintf(stderr, "%s\n", kFormOpen.constData());
    std::fflush(stderr);
    // Long enough for the parent's reading; the window and practice-sim then end in order. Not
    // quit(): it asks the windows to close, and the window with a patient's form refuses.
    QTimer::singleShot(2000, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kFloorArgument) == 0)
        return RunFloor(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kFormArgument) == 0) {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        return RunFormOpen(argc, argv, false);
    }
    if (argc > 1 && std::strcmp(argv[1], kPagedArgument) == 0) {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        return RunFormOpen(argc, argv, true);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    VirtualDisplay xvfb;
    display = &xvfb;
    FastestRunReporter reporter(PrintRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
