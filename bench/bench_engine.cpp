// The classic form build of full.json and of a generated document of 1,000 entries in 40
// groups, each against a floor measured in the same run: parsing the document text alone plus
// creating the same template widgets bare (same templates, same pages, no module setup, rules
// or registries). The ratios of the fastest of five repetitions are printed after the table
// (aims: build within 2x its floor; 1,000 entries within 15x the full document). The first
// page of the 1,000 entries, painted while the other pages wait, within 2x that of full.json.

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QLoggingCategory>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include "support/fastestrunreporter.h"
#include "support/largedocument.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/formsettings.h"
#include "engine/loadui.h"
#include "engine/model/questionnairedocument.h"
#include "engine/moduletemplates.h"
#include "platform/json.h"
#include "platform/ui/elements/templateregistry.h"
#include "tool/firstpagetiming.h"

namespace {

using JsonValue = nlohmann::ordered_json;

QByteArray FullDocument() {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/full.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read full.json\n");
        std::exit(1);
    }
    return file.readAll();
}

const QByteArray& Document(int which) {
    static const QByteArray full = FullDocument();
    static const QByteArray large = LargeDocument();
    return which == 0 ? full : large;
}

// The templates the builder copies, page by page, computed outside the measurement.
struct BarePlan {
    int pages = 0;
    std::vector<std::pair<int, QString>> modules;  // page index, template name
};

BarePlan PlanOf(const QByteArray& text) {
    const Result<DocumentRead> read = ReadQuestionnaireDocument(QByteArrayView(text));
    BarePlan plan;
    const QuestionnaireDocument& doc = read->document;
    for (const DocumentEntry& heading : doc.results) {
        if (!heading.isHeading()) {
            continue;
        }
        for (const DocumentEntry& entry : doc.results) {
            if (entry.lfdgroup == heading.lfdgroup && !entry.isHeading() &&
                IsKnownControl(entry.control)) {
                plan.modules.emplace_back(
                    plan.pages, FormBuilder::TemplateName(entry.control, entry.lfdfragebogenentry,
                                                          doc.isThreestate(), false));
            }
        }
        ++plan.pages;
    }
    return plan;
}

void BM_Parse(benchmark::State& state) {
    const QByteArray& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Result<JsonValue> json = Json::parseUtf8(text);
        benchmark::DoNotOptimize(json);
    }
}

void BM_BareWidgets(benchmark::State& state) {
    const BarePlan plan = PlanOf(Document(static_cast<int>(state.range(0))));
    TemplateRegistry templates;
    moduletemplates::Register(templates);
    QWidget viewport;
    new QVBoxLayout(&viewport);
    for (auto _ : state) {
        std::vector<QWidget*> pages;
        for (int i = 0; i < plan.pages; ++i) {
            pages.push_back(templates.create(moduletemplates::kClassicPage, &viewport));
            viewport.layout()->addWidget(pages.back());
        }
        for (const auto& [page, name] : plan.modules) {
            QWidget* module = templates.create(name, pages[page]);
            if (auto* layout = qobject_cast<QBoxLayout*>(pages[page]->layout())) {
                layout->addWidget(module);
            }
        }
        benchmark::DoNotOptimize(pages.data());
        qDeleteAll(pages);
    }
    state.counters["modules"] = static_cast<double>(plan.modules.size());
}

// Each build replaces the form before it, as a new patient's questionnaire does.
void BM_Build(benchmark::State& state) {
    const QByteArray& text = Document(static_cast<int>(state.range(0)));
    QWidget viewport;
    new QVBoxLayout(&viewport);
    FixedFormSettings settings;
    LoadUI builder(&viewport);
    builder.builder().setFormSettings(&settings);
    for (auto _ : state) {
        Result<std::vector<Finding>> built = builder.BuildForm({text});
        benchmark::DoNotOptimize(built);
    }
    state.counters["pages"] = static_cast<double>(builder.form().PageCount());
    builder.ResetBoegenUI();
}

// From the document text to the first page painted on a fresh patient screen, the other
// pages left until they are wanted (what `anamnese-tool time-first-page` measures).
void BM_FirstPage(benchmark::State& state) {
    const QByteArray& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Result<FirstPageTiming> timing = TimeFirstPageOnce(text);
        if (!timing) {
            state.SkipWithError(timing.error().toStdString().c_str());
            return;
        }
        state.SetIterationTime(timing->firstPageMs / 1e3);
    }
}

void Documents(benchmark::internal::Benchmark* b) {
    b->ArgName("large")->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Parse)->Apply(Documents);
BENCHMARK(BM_BareWidgets)->Apply(Documents);
BENCHMARK(BM_Build)->Apply(Documents);
BENCHMARK(BM_FirstPage)->Apply(Documents)->UseManualTime();

void PrintRatios(const FastestRunReporter& runs) {
    const auto time = [&runs](const char* function, const char* doc) {
        return runs.fastest(std::string(function) + "/" + doc);
    };
    for (const char* doc : {"large:0", "large:1"}) {
        const double parse = time("BM_Parse", doc);
        const double bare = time("BM_BareWidgets", doc);
        const double build = time("BM_Build", doc);
        if (parse > 0 && bare > 0 && build > 0) {
            std::printf(
                "%s: build %.3f ms, floor %.3f ms (parse %.3f + bare widgets %.3f), "
                "ratio %.2f (aim <= 2)\n",
                doc[6] == '0' ? "full.json" : "1,000 entries", build * 1e3, (parse + bare) * 1e3,
                parse * 1e3, bare * 1e3, build / (parse + bare));
        }
    }
    const double full = time("BM_Build", "large:0");
    const double large = time("BM_Build", "large:1");
    if (full > 0 && large > 0) {
        std::printf("1,000 entries / full.json build: ratio %.2f (aim <= 15)\n", large / full);
    }
    const double firstFull = runs.fastest("BM_FirstPage/large:0");
    const double firstLarge = runs.fastest("BM_FirstPage/large:1");
    if (firstFull > 0 && firstLarge > 0) {
        std::printf("first page: full.json %.3f ms, 1,000 entries %.3f ms, ratio %.2f (aim <= 2)\n",
                    firstFull * 1e3, firstLarge * 1e3, firstLarge / firstFull);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The builder's developer log ("GO IS NULL" for every heading) would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter(PrintRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
