#pragma once

// A benchmark main that also prints, for each case timed beside its plain
// SQLite counterpart, both times and their ratio (medians when the benchmarks
// run with --benchmark_repetitions, else the single figures):
//
//   VEK_BENCH_RATIO_MAIN({{"BM_StatementToPdf", "BM_StatementToPdfPlain"}})

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace vek::bench {

struct RatioPair {
    std::string component; // benchmark name (with its arguments, "BM_X/1")
    std::string plain;
};

// Runs the benchmarks given on the command line, then prints the ratio of
// every pair of which both ran; the return value of main.
int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);

} // namespace vek::bench

#define VEK_BENCH_RATIO_MAIN(...)                                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return vek::bench::runWithRatios(argc, argv, __VA_ARGS__);                                                     \
    }
