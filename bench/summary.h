// The figures of a run, each beside its target, printed after Google
// Benchmark's own table.
//
// A benchmark names its target in counters: "target_s" (seconds per
// iteration) for a time, or "budget" (the run's share of the 1/30 s frame
// budget) with "budget_max". "per_wall" is shown as a figure with no target.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line a figure; returns how many targets were missed.
    int PrintSummary() const;

private:
    std::vector<Run> kept;  // one per benchmark: the median when repeated
};

// The 1/30 s a frame has, and the counter that gives a run's share of it.
constexpr double frameBudget = 1.0 / 30.0;
benchmark::Counter BudgetShare();
