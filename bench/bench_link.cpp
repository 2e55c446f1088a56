// One command round trip of the link (envelope, HTTPS POST through the frame loop, opening
// and classifying the answer) against practice-sim, and as the floor a bare HTTPS POST of the
// same envelope bytes by the same HTTP client, measured in the same run. The ratio of the
// fastest of five repetitions is printed after the table (aim: at most 1.15).

#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/memoryenvironment.h"
#include "link/platformaccess.h"
#include "link/session.h"
#include "platform/frameloop.h"
#include "sim/simprocess.h"
#include "tests/support/linkstateaccess.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const QString kClientNumber = QStringLiteral("93000001");

// The benchmark shows no messages; any failure the link reports fails the run.
struct FailureNote {
    QString failure;
};

QString noText(const QString&) {
    return QString();
}

// practice-sim on a free port with a fresh database, and a link that knows the practice.
struct Setup {
    SimProcess sim;
    QString baseUrl;
    FrameLoop loop;
    FailureNote overlay;
    MemoryEnvironment environment{noText, noText};
    std::unique_ptr<ESConnect> link;
    QString error;

    Setup() {
        if (!sim.start()) {
            error = sim.errorText();
            return;
        }
        baseUrl = sim.baseUrl();

        environment.setSetting("trelvoid", kClientNumber);
        environment.setOptionPasswordPresent(true);
        ESConnect::Parts parts;
        parts.loop = &loop;
        parts.environment = &environment;
        link = std::make_unique<ESConnect>(std::move(parts));
        QObject::connect(link.get(), &ESConnect::failureShown, link.get(),
                         [this](const QString& text) { overlay.failure = text; });
        link->Start();
        link->Platform().SetEndpoints({baseUrl, baseUrl, baseUrl, baseUrl});
        link->Session().GetHalvoUID(kClientNumber);
        if (!runUntil([this] { return !LinkStateAccess::of(*link).halvoUid.isEmpty(); })) {
            error = QStringLiteral("no participant: ") + overlay.failure;
            return;
        }
        link->Session().StartSession(kClientNumber);
        if (!runUntil([this] { return link->KorviSessionOK(); }))
            error = QStringLiteral("no session: ") + overlay.failure;
    }

    ~Setup() {
        link.reset();
        sim.stop();
    }

    bool runUntil(const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(30000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // As the app's event loop does: replies handed to deleteLater go, instead of
            // piling up over thousands of iterations.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            loop.runFrames(1);
        }
        return condition();
    }
};

Setup* setup = nullptr;

QString command() {
    return CommandTexts::startSession(kClientNumber);
}

void BM_BareHttpsPost(benchmark::State& state) {
    if (!setup->error.isEmpty())
        return state.SkipWithError(qPrintable(setup->error));
    const QByteArray body = setup->link->Channel().GetEncrpytedJSONCommand(command()).value();
    const QUrl url(setup->baseUrl + "/" + LinkState::sURLSendCommand);
    for (auto _ : state) {
        const auto reply = setup->link->Platform().Http().post(
            url, body, {{"Content-Type", "text/plain"}, {"Accept", "application/json"}});
        while (!reply->isDone())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!reply->hasAnswer())
            return state.SkipWithError("bare POST failed");
        benchmark::DoNotOptimize(reply->body().data());
    }
}
BENCHMARK(BM_BareHttpsPost)->Repetitions(5)->UseRealTime();

void BM_LinkCommandRoundTrip(benchmark::State& state) {
    if (!setup->error.isEmpty())
        return state.SkipWithError(qPrintable(setup->error));
    for (auto _ : state) {
        bool done = false;
        QString errMsg;
        setup->link->Channel().SendCommand(command(), [&](const QByteArray& r) {
            errMsg = setup->link->Channel().HandleErrors(setup->link->Channel().DecryptResponse(r));
            LinkStateAccess::of(*setup->link).bAlreadyCallingEService = false;
            done = true;
        });
        if (!setup->runUntil([&] { return done || !setup->overlay.failure.isEmpty(); }) ||
            !errMsg.isEmpty())
            return state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_LinkCommandRoundTrip)->Repetitions(5)->UseRealTime();

// The link's own share of a round trip, without the network: envelope, opening and
// classifying an answer.
void BM_LinkClientWorkOnly(benchmark::State& state) {
    if (!setup->error.isEmpty())
        return state.SkipWithError(qPrintable(setup->error));
    QByteArray answer;
    setup->link->Channel().SendCommand(command(), [&](const QByteArray& r) {
        answer = r;
        LinkStateAccess::of(*setup->link).bAlreadyCallingEService = false;
    });
    if (!setup->runUntil([&] { return !answer.isEmpty(); }))
        return state.SkipWithError("no answer to replay");
    for (auto _ : state) {
        const Result<QByteArray> body = setup->link->Channel().GetEncrpytedJSONCommand(command());
        benchmark::DoNotOptimize(body);
        const QString errMsg =
            setup->link->Channel().HandleErrors(setup->link->Channel().DecryptResponse(answer));
        benchmark::DoNotOptimize(errMsg);
    }
}
BENCHMARK(BM_LinkClientWorkOnly)->Repetitions(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Setup shared;
    setup = &shared;
    FastestRunReporter reporter([](const FastestRunReporter& runs) {
        const double floor = runs.fastest("BM_BareHttpsPost");
        const double link = runs.fastest("BM_LinkCommandRoundTrip");
        if (floor > 0 && link > 0) {
            std::printf("ratio BM_LinkCommandRoundTrip / BM_BareHttpsPost: %.3f\n", link / floor);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
