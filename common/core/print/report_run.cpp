#include "report_run.h"

namespace vek {

ReportRun noReportData()
{
    return {};
}

ReportRun stopReport(int status)
{
    ovlAbandon();
    ReportRun run;
    run.outcome = ReportRun::Outcome::DatabaseFailure;
    run.status = status;
    return run;
}

ReportRun finishReport(int pages, std::int64_t entries)
{
    ReportRun run;
    run.file = prsPrtED();
    run.outcome = run.file == OvlStatus::Ok ? ReportRun::Outcome::Written : ReportRun::Outcome::FileFailure;
    run.pages = pages;
    run.entries = entries;
    return run;
}

std::optional<Message> reportFailureMessage(const ReportRun& run, const QString& title)
{
    if (run.outcome != ReportRun::Outcome::FileFailure) {
        return std::nullopt;
    }
    return ovlFailureMessage(run.file, title);
}

} // namespace vek
