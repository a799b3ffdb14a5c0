// A program run to its end by a benchmark, its standard output read back.
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    double started = 0;  // CLOCK_MONOTONIC seconds, read just before the spawn
    std::string output;  // all it wrote to standard output
    int status = 0;      // as waitpid gives it
};

// Runs argv[0] (looked up in PATH unless it holds a slash) with the
// environment given, this process's when null; reads its standard output
// through a pipe until it closes, then waits for the program. False, with the
// reason, when it could not be started or waited for.
bool RunChild(const std::vector<std::string>& argv, const std::vector<std::string>* environment,
              ChildRun& run, std::string& error);
