/*
 * Measures the time a form takes to its first painted page and to all of its pages, on a new host
 * for each run. One clock runs through the whole build, so the second figure includes the first.
 * Repeated runs are reduced to medians, and the first run that fails ends the measurement.
 */
#include "tool/firstpagetiming.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <vector>

#include "engine/loadui.h"
#include "tool/formhost.h"

namespace {

double Milliseconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Sorts its own copy. The list must not be empty: {3, 1, 2} gives 2, and {4, 1, 2, 3} gives (2 +
// 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

Result<FirstPageTiming> TimeFirstPageOnce(const QByteArray& documentText) {
    using R = Result<FirstPageTiming>;
    FormHost host(FormHostOptions{});
    LoadUI& builder = host.builder();
    FormInput input;
    input.documentText = documentText;
    input.firstPageFirst = true;

    QElapsedTimer clock;
    clock.start();
    const Result<std::vector<Finding>> built = builder.BuildForm(input);
    if (!built) {
        return R::fail(built.error());
    }
    if (builder.form().PageCount() == 0) {
        return R::fail(QStringLiteral("the form has no page (no heading)"));
    }
    // PaintNow does not run the event loop, so later pages waiting there add nothing to the first
    // figure.
    const QImage firstPage = host.PaintNow();
    FirstPageTiming timing;
    timing.firstPageMs = Milliseconds(clock);
    // The app builds the other pages when they are turned to or when the answers are sent;
    // here all of them, as the send does.
    builder.form().ensureComplete();
    timing.allPagesMs = Milliseconds(clock);
    if (firstPage.isNull()) {
        return R::fail(QStringLiteral("the first page could not be painted"));
    }
    timing.entries = int(builder.form().document().results.size());
    timing.pages = builder.form().PageCount();
    return R::ok(timing);
}

Result<FirstPageTiming> TimeFirstPage(const QByteArray& documentText, int runs) {
    std::vector<double> first;
    std::vector<double> all;
    FirstPageTiming median;
    // At least one run is made, even for 0 or -3, so Median never gets an empty list.
    for (int run = 0; run < std::max(1, runs); ++run) {
        const Result<FirstPageTiming> once = TimeFirstPageOnce(documentText);
        if (!once) {
            return once;
        }
        // The entry and page counts stay those of the last run; the two times are replaced by the
        // medians after the loop.
        median = once.value();
        first.push_back(once->firstPageMs);
        all.push_back(once->allPagesMs);
    }
    median.firstPageMs = Median(first);
    median.allPagesMs = Median(all);
    return Result<FirstPageTiming>::ok(median);
}
