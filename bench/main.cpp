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
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0)
        return StartupChild(std::atoi(argv[2]));
    // The game reads its textures and sounds from the working folder.
    if (chdir(GRAVEMOOR_DATA_DIR) != 0) {
        std::perror(GRAVEMOOR_DATA_DIR);
        return 1;
    }
    // No sound card is needed to measure: SDL's dummy device plays in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
