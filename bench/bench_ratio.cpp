#include "bench_ratio.h"

#include <cstdio>
#include <map>

namespace vek::bench {
namespace {

// The console output as usual, and the real and CPU time per run in
// milliseconds kept by name (a median aggregate replaces the single runs of
// its name).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double unit = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times ms{run.GetAdjustedRealTime() * unit, run.GetAdjustedCPUTime() * unit};
            std::string name = run.run_name.str();
            // "/real_time" and the like name how the case was timed, not the case.
            if (const auto cut = name.find("/real_time"); cut != std::string::npos) {
                name.erase(cut, 10);
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians_[name] = ms;
                }
            } else if (!medians_.count(name)) {
                singles_[name] = ms;
            }
        }
    }

    struct Times {
        double real = 0;
        double cpu = 0;
    };

    bool timeOf(const std::string& name, Times* ms) const
    {
        if (const auto it = medians_.find(name); it != medians_.end()) {
            *ms = it->second;
            return true;
        }
        if (const auto it = singles_.find(name); it != singles_.end()) {
            *ms = it->second;
            return true;
        }
        return false;
    }

private:
    std::map<std::string, Times> medians_;
    std::map<std::string, Times> singles_;
};

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool header = false;
    for (const RatioPair& pair : pairs) {
        RatioReporter::Times component;
        RatioReporter::Times plain;
        if (!reporter.timeOf(pair.component, &component) || !reporter.timeOf(pair.plain, &plain) || plain.real <= 0
            || plain.cpu <= 0) {
            continue;
        }
        if (!header) {
            // CPU: of the benchmark's own thread, which other work on the machine disturbs less.
            std::printf("\n%-32s %12s %12s %7s %12s %12s %7s\n", "component beside plain SQLite", "component", "plain",
                        "ratio", "comp CPU", "plain CPU", "ratio");
            header = true;
        }
        std::printf("%-32s %10.2fms %10.2fms %7.2f %10.2fms %10.2fms %7.2f\n", pair.component.c_str(), component.real,
                    plain.real, component.real / plain.real, component.cpu, plain.cpu, component.cpu / plain.cpu);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace vek::bench
