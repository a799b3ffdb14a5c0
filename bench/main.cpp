// gravemoor-bench: Google Benchmark's runner, with the figures and their
// targets summed up at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "startup.h"
#include "summary.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0) return StartupChild(argv[2]);
    // The game reads its textures and sounds from the working folder.
    if (chdir(GRAVEMOOR_DATA_DIR) != 0) {
        std::perror(GRAVEMOOR_DATA_DIR);
        return 1;
    }
    // No sound card is needed to measure: SDL's dummy device plays in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colours only on a terminal, unless asked for: logs stay readable.
    bool colour = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0)
            colour =
                std::strcmp(argv[i] + 18, "false") != 0 && std::strcmp(argv[i] + 18, "no") != 0;
    SummaryReporter reporter(colour);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = reporter.PrintSummary();
    benchmark::Shutdown();
    // A missed goal fails the run, for the scripts that run it.
    return missed == 0 ? 0 : 1;
}
