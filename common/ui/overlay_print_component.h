#pragma once

// The print component of the reports: PrtFile renders OVL.TMP of PrintFIlePath
// over the named overlay form into a PDF in the print folder, then opens it,
// hands that very file to the default printer (pdf_print_job.h) or leaves it, as
// the settings say
// (print_settings.h). A failure shows a message box titled with the caption and
// leaves OVL.TMP where it is; the report goes on either way.

#include "print_component.h"

#include <utility>

namespace vek::ui {

class OverlayPrintComponent : public PrintComponent {
public:
    // programName: the program the clerk started ("vek950"), which names the PDF
    // files so that the clerk finds them; empty: the run's program identifier does.
    // The identifier selects the [PRINT.<id>] settings either way.
    explicit OverlayPrintComponent(QString programName = {}) : programName_(std::move(programName)) {}

    void setPrintFIlePath(const QString& folder) override { folder_ = folder; }
    QString PrintFIlePath() const override { return folder_; }
    // 0 when the PDF was made (and the action done), -1 when nothing was printed.
    std::int16_t PrtFile(const QString& programId, const QString& caption, const QString& overlayFile) override;

private:
    QString folder_;
    QString programName_;
};

// Makes the reports print through OverlayPrintComponent (every program's entry
// routine does this, with the name of its program file).
void installOverlayPrintComponent(const QString& programName = {});

} // namespace vek::ui
