// What a page turn leaves on the heap: pages of the packaged classic page template, each with
// ten dropdown modules ("Zeit Auswahl Drop Down", two dropdowns each, and "Pflegegrad"), built,
// turned to as the page view does it (out of the view, into it), shown and deleted again,
// under a screen with a style sheet of its own, as the form screen is. Three kinds of page:
// - the floor: the same page with as many labels instead of the dropdown modules;
// - the dropdowns as Qt gives them (only the styled delegate the touch rows need);
// - the dropdowns as the app prepares them (TouchDropdown::Prepare).
// Reported as heap bytes kept per page after the warm-up pages, and above the floor; aim: the
// prepared dropdowns keep no more than the floor (Qt 6.4 keeps about half a kilobyte for each
// bare dropdown).

#include "engine/moduletemplates.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/touch/touchdropdown.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStyledItemDelegate>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kWarmUpPages = 20;
constexpr int kModulesPerPage = 10;

enum class PageKind { Labels, BareDropdowns, PreparedDropdowns };

// Heap bytes kept per page by kind, from the last run.
std::map<std::string, double> keptPerPage;

double HeapBytes() {
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

// The screen around the page view, as the form screen has it.
struct PageView {
    QWidget screen;
    QScrollArea* scroll = new QScrollArea(&screen);
    // What the view shows between the pages, so that each page leaves it before it goes.
    QWidget* blank = new QWidget;

    PageView() {
        screen.setStyleSheet(QStringLiteral("#SeitenAnzahl { font-size: 20pt; }"));
        scroll->setWidgetResizable(true);
        scroll->setWidget(blank);
        screen.resize(1280, 800);
        scroll->resize(1280, 800);
        screen.show();
    }

    // The page comes out of the view and goes in again, as at every page turn.
    void TurnTo(QWidget* page) {
        if (QWidget* previous = scroll->takeWidget()) {
            previous->setParent(scroll);
            previous->hide();
        }
        scroll->setWidget(page);
        page->show();
        QApplication::processEvents();
    }
};

QWidget* BuildPage(const TemplateRegistry& templates, PageKind kind) {
    QWidget* page = templates.create(moduletemplates::kClassicPage);
    for (int i = 0; i < kModulesPerPage; ++i) {
        QWidget* module = kind == PageKind::Labels
                              ? new QLabel(QStringLiteral("Frage %1").arg(i))
                              : templates.create(i % 2 ? QStringLiteral("Pflegegrad")
                                                       : QStringLiteral("Zeit Auswahl Drop Down"));
        for (QComboBox* dropdown : module->findChildren<QComboBox*>()) {
            if (kind == PageKind::PreparedDropdowns)
                TouchDropdown::Prepare(dropdown);
            else
                dropdown->setItemDelegate(new QStyledItemDelegate(dropdown));
        }
        page->layout()->addWidget(module);
    }
    return page;
}

void BM_PageTurns(benchmark::State& state, PageKind kind, const char* name) {
    TemplateRegistry templates;
    moduletemplates::Register(templates);
    PageView view;
    double start = 0;
    int pages = 0;
    for (auto _ : state) {
        QWidget* page = BuildPage(templates, kind);
        view.TurnTo(page);
        view.TurnTo(view.blank);
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (++pages == kWarmUpPages) {
            state.PauseTiming();
            start = HeapBytes();
            state.ResumeTiming();
        }
    }
    const double kept = (HeapBytes() - start) / double(pages - kWarmUpPages);
    state.counters["heap_bytes_per_page"] = kept;
    keptPerPage[name] = kept;
}

void PrintKept(const FastestRunReporter&) {
    const double floor = keptPerPage["labels"];
    const double bare = keptPerPage["bare"];
    const double prepared = keptPerPage["prepared"];
    std::printf(
        "heap kept per page turn: floor (labels) %.0f B, bare dropdowns %.0f B, "
        "prepared dropdowns %.0f B\n",
        floor, bare, prepared);
    std::printf(
        "above the floor: bare dropdowns %.0f B (%.0f B per dropdown module), prepared "
        "%.0f B (aim <= 0 within noise)\n",
        bare - floor, (bare - floor) / kModulesPerPage, prepared - floor);
}

void Pages(benchmark::internal::Benchmark* b) {
    b->Iterations(kWarmUpPages + 300)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_PageTurns, labels, PageKind::Labels, "labels")->Apply(Pages);
BENCHMARK_CAPTURE(BM_PageTurns, bare, PageKind::BareDropdowns, "bare")->Apply(Pages);
BENCHMARK_CAPTURE(BM_PageTurns, prepared, PageKind::PreparedDropdowns, "prepared")->Apply(Pages);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter(PrintKept);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
