// The figures of a run, each beside its goal, printed after Google
// Benchmark's own table.
//
// A benchmark names its figure and goal in counters:
//   "budget" with "budget_max": a share of the 1/30 s a frame has;
//   "share" with "share_max": any other share (of a core, of the frames);
//   "ratio" with "ratio_max": a time over another's (a frame over the floor's);
//   "target_s": the run's time per iteration, at most this many seconds;
//   "measured_s": the figure, in seconds, where it is not the mean time (a median);
//   "per_wall": a time per wall, shown with no goal.
// Anything else shows its time with no goal. The label follows the line.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    explicit SummaryReporter(bool colour)
        : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line a figure; returns how many goals were missed.
    int PrintSummary() const;

  private:
    std::vector<Run> kept;  // one per benchmark: the median when repeated
};

// The 1/30 s a frame has.
constexpr double frameBudget = 1.0 / 30.0;
// A run's share of it, from the time per iteration.
benchmark::Counter BudgetShare();

// A clock's reading in seconds (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID ...).
double Seconds(clockid_t clock);

// The value `percent` of the way up a sorted, non-empty list: 50 is the median.
template <typename T>
T Percentile(const std::vector<T>& sorted, std::size_t percent) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}
