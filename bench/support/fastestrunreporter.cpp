/*
 * Keeps the smallest time per iteration seen under each run name while the console table prints as
 * usual, and hands itself to the summary callback after the table is finished.
 */
#include "support/fastestrunreporter.h"

#include <algorithm>

void FastestRunReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates such as mean or median would distort the minimum, and the iteration check
        // keeps the division below from dividing by zero.
        if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred) {
            continue;
        }
        const double time = run.real_accumulated_time / double(run.iterations);
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            name += "/" + run.run_name.args;
        }
        const auto it = perIteration_.find(name);
        perIteration_[name] = it == perIteration_.end() ? time : std::min(it->second, time);
    }
    ConsoleReporter::ReportRuns(runs);
}

void FastestRunReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (summary_) {
        summary_(*this);
    }
}

double FastestRunReporter::fastest(const std::string& name) const {
    const auto it = perIteration_.find(name);
    return it == perIteration_.end() ? 0 : it->second;
}
