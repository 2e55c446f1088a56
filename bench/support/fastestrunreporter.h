#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The console table plus, at the end, the lines a benchmark prints from the fastest
// repetition of each run: the one least disturbed by other load on the machine. Runs are
// named "BM_Function" or, with arguments, "BM_Function/args".
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const FastestRunReporter&)>;

    explicit FastestRunReporter(Summary summary) : summary_(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Seconds per iteration of the fastest repetition; 0 when the run is missing.
    double fastest(const std::string& name) const;

private:
    Summary summary_;
    std::map<std::string, double> perIteration_;
};
