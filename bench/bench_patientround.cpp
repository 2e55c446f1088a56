// The patient's round in the app's main window against practice-sim, each against a floor
// measured in the same run:
// - the first page of a questionnaire in the main window (the screen steps of the answer and
//   the first page of the form) against the form builder's first page alone on a bare widget;
// - the send round trip from the form (payload, envelope, HTTPS POST through the frame loop,
//   the practice server storing it, the reader's "sent" steps) against a bare HTTPS POST of
//   the same envelope bytes by the same HTTP client.
// The ratios of the fastest of five repetitions are printed after the table.

#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/platformaccess.h"
#include "link/questionnairecommands.h"
#include "link/requestgeneration.h"
#include "link/session.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/staffflow/buttonloadpatient.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loadanamnesebogen.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "sim/simprocess.h"
#include "tests/support/linkstateaccess.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"
#include "support/largedocument.h"
#include "support/openform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

OpenForm* setup = nullptr;

// The builder takes text, so the parsed document is serialised again. Callers do this before their
// timed loop, which keeps the dump out of the floor.
FormInput InputOf(const FormRequest& request, const QuestionnaireLoad& load) {
    FormInput input;
    input.documentText = QByteArray::fromStdString(load.document.dump());
    input.patientenName = request.patientName;
    input.patID = request.patient.id;
    input.lfdfragebogen = request.lfdfragebogen;
    input.firstPageFirst = true;
    return input;
}

void BM_FirstPageBareBuilder(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    QWidget viewport;
    LoadUI builder(&viewport);
    const FormInput input = InputOf(setup->request(), setup->load());
    for (auto _ : state) {
        if (!builder.BuildForm(input))
            return state.SkipWithError("no form");
        benchmark::DoNotOptimize(builder.form().PageCount());
    }
}
BENCHMARK(BM_FirstPageBareBuilder)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FirstPageInMainWindow(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    ESConnect& link = setup->window().link();
    AnamneseScreen& screen = setup->window().anamneseScreen();
    for (auto _ : state) {
        if (!screen.ShowForm(setup->request(), setup->load(),
                             link.Questionnaires().Texts().einleitung,
                             link.Questionnaires().GetPraxAbschlussText(), false))
            return state.SkipWithError("no form");
    }
}
BENCHMARK(BM_FirstPageInMainWindow)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same screen with a questionnaire of 1,000 entries: its first page must not wait for the
// other pages (aim: within 2x the practice's questionnaire).
void BM_FirstPageInMainWindowLarge(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    ESConnect& link = setup->window().link();
    AnamneseScreen& screen = setup->window().anamneseScreen();
    QuestionnaireLoad large = setup->load();
    large.document = nlohmann::ordered_json::parse(LargeDocument().toStdString());
    for (auto _ : state) {
        if (!screen.ShowForm(setup->request(), large, link.Questionnaires().Texts().einleitung,
                             link.Questionnaires().GetPraxAbschlussText(), false))
            return state.SkipWithError("no form");
    }  // The send below measures the practice's own questionnaire again.
    screen.ShowForm(setup->request(), setup->load(), link.Questionnaires().Texts().einleitung,
                    link.Questionnaires().GetPraxAbschlussText(), false);
}
BENCHMARK(BM_FirstPageInMainWindowLarge)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The first page of generated questionnaires of 80 and of 5,000 entries (the most a form may
// have): the same first page, so the time must not follow the length (aim: 5,000 within 1.3x
// of 80).
void BM_FirstPageInMainWindowOfEntries(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    ESConnect& link = setup->window().link();
    AnamneseScreen& screen = setup->window().anamneseScreen();
    QuestionnaireLoad generated = setup->load();
    generated.document = nlohmann::ordered_json::parse(
        GeneratedDocument(static_cast<int>(state.range(0))).toStdString());
    for (auto _ : state) {
        // The form before goes at the return to the login screen, not on the way to this one.
        state.PauseTiming();
        screen.ResetForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!screen.ShowForm(setup->request(), generated, link.Questionnaires().Texts().einleitung,
                             link.Questionnaires().GetPraxAbschlussText(), false))
            return state.SkipWithError("no form");
    }
    screen.ShowForm(setup->request(), setup->load(), link.Questionnaires().Texts().einleitung,
                    link.Questionnaires().GetPraxAbschlussText(), false);
}
BENCHMARK(BM_FirstPageInMainWindowOfEntries)
    ->ArgName("entries")
    ->Arg(80)
    ->Arg(5000)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

QByteArray SendEnvelope() {
    ESConnect& link = setup->window().link();
    nlohmann::ordered_json payload = setup->window().anamneseScreen().loadUI().BuildPayload();
    payload["sessionid"] = link.Session().GetSessionID().toStdString();
    payload["mdid"] = link.Login().GetMdid().toStdString();
    return link.Channel()
        .GetEncrpytedJSONCommand(CommandTexts::setFragebogenData(QString::fromStdString(
            payload.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace))))
        .value();
}

void BM_BareHttpsPostOfTheAnswers(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    ESConnect& link = setup->window().link();
    const QByteArray body = SendEnvelope();
    const QUrl url(setup->window().link().Channel().halvoServer() + "/" +
                   LinkState::sURLSendCommand);
    for (auto _ : state) {
        const auto reply = link.Platform().Http().post(
            url, body, {{"Content-Type", "text/plain"}, {"Accept", "application/json"}});
        while (!reply->isDone())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!reply->hasAnswer())
            return state.SkipWithError("bare POST failed");
        benchmark::DoNotOptimize(reply->body().data());
    }
}
BENCHMARK(BM_BareHttpsPostOfTheAnswers)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SendRoundTripFromTheForm(benchmark::State& state) {
    if (!setup->error().isEmpty())
        return state.SkipWithError(qPrintable(setup->error()));
    ESConnect& link = setup->window().link();
    LoadUI& form = setup->window().anamneseScreen().loadUI();
    int sent = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&link, &ESConnect::answersSent, [&sent] { ++sent; });
    for (auto _ : state) {
        const int before = sent;
        form.SendDialog();
        if (!setup->runUntil([&] { return sent > before; }))
            return state.SkipWithError(
                qPrintable("send failed: " + LinkStateAccess::of(link).errMsg));
        // The form stays for the next send: the return to the login screen it scheduled is
        // of an older generation now.
        link.Generations().NewGeneration();
    }
    QObject::disconnect(counting);
}
BENCHMARK(BM_SendRoundTripFromTheForm)
    ->Repetitions(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    OpenForm shared;
    setup = &shared;
    FastestRunReporter reporter([](const FastestRunReporter& runs) {
        const auto ratio = [&](const char* measured, const char* floor) {
            const double m = runs.fastest(measured);
            const double f = runs.fastest(floor);
            if (m > 0 && f > 0)
                std::printf("ratio %s / %s: %.3f\n", measured, floor, m / f);
        };
        ratio("BM_FirstPageInMainWindow", "BM_FirstPageBareBuilder");
        ratio("BM_FirstPageInMainWindowLarge", "BM_FirstPageInMainWindow");
        ratio("BM_FirstPageInMainWindowOfEntries/entries:5000",
              "BM_FirstPageInMainWindowOfEntries/entries:80");
        ratio("BM_SendRoundTripFromTheForm", "BM_BareHttpsPostOfTheAnswers");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
