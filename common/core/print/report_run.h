#pragma once

// How a report's print run ended: what every report body gives back to its
// window (ReportWindow of common/ui), which prints, says "no data" or shows the
// failure.
//
//   vek::prsPrtST(11, 1);
//   …                                      // the lines, through the writer
//   if (status != 0) return vek::stopReport(status);  // a failing database status
//   return vek::finishReport(pages, members);         // ED: Written or FileFailure
//
// The print command file writer keeps its first failure until the next ST, so a
// body writes its lines without looking at each one and lets finishReport read
// the outcome from ED.

#include "message.h"
#include "print_command_file.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vek {

struct ReportRun {
    enum class Outcome {
        Written,         // OVL.TMP is complete: hand it to the print component
        NoData,          // nothing to print; nothing is handed on
        DatabaseFailure, // status failed (fatal through the status check); no usable file
        FileFailure,     // OVL.TMP could not be written (file)
    };
    Outcome outcome = Outcome::NoData;
    int status = 0;                 // the failing database status (DatabaseFailure)
    OvlStatus file = OvlStatus::Ok; // the writer's failure (FileFailure)
    int pages = 0;                  // pages written
    std::int64_t entries = 0;       // what the run listed: records, members, rows (the report says which)

    bool written() const { return outcome == Outcome::Written; }
};

// Nothing to print.
ReportRun noReportData();

// A failing database status stops the run: the unfinished OVL.TMP is dropped.
ReportRun stopReport(int status);

// Writes ED, which finishes OVL.TMP: Written when the file is complete,
// FileFailure with the writer's first failure otherwise.
ReportRun finishReport(int pages = 0, std::int64_t entries = 0);

// The message of a run that could not write its file (critical, titled with the
// window's caption); nothing for any other outcome.
std::optional<Message> reportFailureMessage(const ReportRun& run, const QString& title);

} // namespace vek
