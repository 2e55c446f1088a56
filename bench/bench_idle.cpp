// Wake-ups of an idle app. The built `anamnese` is started offscreen with fresh home folders
// (no real settings are read or written) and no server, left to settle, and the voluntary
// context switches of its main thread are counted over ten seconds: each one is the thread
// going to sleep after having been woken. The floor, measured in the same run, is an idle Qt
// application with one shown, empty window and no timers. Aim: fewer than 20 in 10 s.

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"
#include "support/freshenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;
constexpr const char* kFloorArgument = "--idle-floor";

std::map<std::string, double> wakeups;  // "floor" and "app", counted over kMeasureMs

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

void measureIdle(benchmark::State& state, const std::string& name, const QString& program,
                 const QStringList& args) {
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess child;
        child.setProcessEnvironment(FreshEnvironment(home, QStringLiteral("offscreen")));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(program, args);
        if (!child.waitForStarted(10000)) {
            return state.SkipWithError(qPrintable(program + " did not start"));
        }
        QThread::msleep(kSettleMs);
        const long long before = voluntarySwitches(child.processId());
        QThread::msleep(kMeasureMs);
        const long long after = voluntarySwitches(child.processId());
        const bool alive = child.state() == QProcess::Running;
        child.terminate();
        if (!child.waitForFinished(10000)) {
            child.kill();
            child.waitForFinished(10000);
        }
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
                {QString::fromLatin1(kFloorArgument)});
}
BENCHMARK(BM_IdleQtFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_IdleApp(benchmark::State& state) {
    measureIdle(state, "app", QStringLiteral(ANAMNESE_APP_PATH), {});
}
BENCHMARK(BM_IdleApp)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The floor's process: nothing but a shown window and the event loop.
int runFloor(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kFloorArgument) == 0) {
        return runFloor(argc, argv);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter([](const FastestRunReporter&) {
        const auto floor = wakeups.find("floor");
        const auto idle = wakeups.find("app");
        if (floor == wakeups.end() || idle == wakeups.end()) {
            return;
        }
        std::printf("idle wake-ups in %d s: app %.0f, floor %.0f (aim: app below 20)\n",
                    kMeasureMs / 1000, idle->second, floor->second);
        std::printf("ratio BM_IdleApp / BM_IdleQtFloor: %.2f\n",
                    idle->second / std::max(1.0, floor->second));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
