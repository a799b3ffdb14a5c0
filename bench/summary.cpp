/*
 * Collects benchmark runs as the library reports them and afterwards prints one line for each,
 * with its figure set against its goal. ReportRuns passes each batch on to the normal console
 * table and files the runs worth keeping in `kept`. PrintSummary then reads that list, so it has
 * to come after the benchmarks have run. Figures and goals travel as named counters on the run,
 * and which of them are present decides how the line is worded and judged.
 */
#include "summary.h"

#include <cstdio>

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    // 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// An iteration of 10 ms gives 30 x 0.01 = 0.3, which PrintSummary shows as 30.0 %.
benchmark::Counter BudgetShare() {
    // Rate of 1/30 per iteration, inverted: 30 x seconds per iteration.
    return benchmark::Counter(
        frameBudget, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // A run that could not measure is kept too: its goal is not met.
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Other aggregates, such as the mean or the deviation, must not take a benchmark's entry.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // A median replaces the repetitions it sums up.
        const std::string family = run.run_name.str();
        bool replaced = false;
        for (Run& k : kept) {
            if (k.run_name.str() == family) {
                // Only a median overwrites; a further plain repetition leaves the entry as it is.
                if (median) k = run;
                replaced = true;
            }
        }
        if (!replaced) kept.push_back(run);
    }
}

namespace {

// Picks the unit by size: 0.0025 gives "2.500 ms", and zero falls to "0.0 ns".
std::string Time(double seconds) {
    char text[32];
    if (seconds < 1e-6)
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    else if (seconds < 1.0)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name, double otherwise) {
    auto it = run.counters.find(name);
    return it == run.counters.end() ? otherwise : it->second.value;
}

// Small shares get a second decimal: 0.0345 gives "3.45 %", 0.345 gives "34.5 %".
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, share < 0.1 ? "%.2f %%" : "%.1f %%", share * 100);
    return text;
}

}  // namespace

int SummaryReporter::PrintSummary() const {
    int missed = 0;
    std::printf("\n%-40s %-26s %-22s %s\n", "figure", "measured", "goal", "");
    for (const Run& run : kept) {
        // A figure that is a median says so; the run's time is a mean.
        const double seconds =
            Counter(run, "measured_s",
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        // -1 stands for an absent counter. A figure of 0 still counts as present, while a goal has
        // to be above 0.
        const double budget = Counter(run, "budget", -1);
        const double budgetMax = Counter(run, "budget_max", -1);
        const double share = Counter(run, "share", -1);
        const double shareMax = Counter(run, "share_max", -1);
        const double target = Counter(run, "target_s", -1);
        const double perWall = Counter(run, "per_wall", -1);
        const double ratio = Counter(run, "ratio", -1);
        const double ratioMax = Counter(run, "ratio_max", -1);
        std::string measured, limit, verdict;
        // Tested before any counter, so a failed run is a miss even when it has no goal.
        if (run.error_occurred) {
            measured = "not measured";
            limit = "-";
            verdict = "MISSED";
        } else if (budget >= 0 && budgetMax > 0) {
            measured = Time(budget * frameBudget) + " = " + Percent(budget);
            limit = "<= " + Percent(budgetMax) + " of 1/30 s";
            // Compares the unrounded values, and equality meets the goal: 0.3004 against 0.3
            // prints 30.0 % on both sides, yet is missed.
            verdict = budget <= budgetMax ? "met" : "MISSED";
        } else if (share >= 0 && shareMax > 0) {
            measured = Percent(share);
            limit = "<= " + Percent(shareMax);
            verdict = share <= shareMax ? "met" : "MISSED";
        } else if (ratio >= 0 && ratioMax > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2fx", ratio);
            measured = Time(seconds) + " = " + text;
            // `measured` already holds its own copy, so the buffer can be reused.
            std::snprintf(text, sizeof text, "<= %.2fx", ratioMax);
            limit = text;
            verdict = ratio <= ratioMax ? "met" : "MISSED";
        } else if (target > 0) {
            measured = Time(seconds);
            limit = "<= " + Time(target);
            verdict = seconds <= target ? "met" : "MISSED";
        } else if (perWall >= 0) {
            measured = Time(perWall) + " a wall";
            limit = "(none)";
        } else {
            measured = Time(seconds);
            limit = "(none)";
        }
        // Runs without a goal leave the verdict empty and are not counted.
        if (verdict == "MISSED") ++missed;
        std::printf("%-40s %-26s %-22s %s", run.run_name.function_name.c_str(), measured.c_str(),
                    limit.c_str(), verdict.c_str());
        if (run.error_occurred) std::printf("  [%s]", run.error_message.c_str());
        if (!run.report_label.empty()) std::printf("  [%s]", run.report_label.c_str());
        std::printf("\n");
    }
    if (missed > 0) std::printf("\n%d %s missed\n", missed, missed == 1 ? "goal" : "goals");
    return missed;
}
