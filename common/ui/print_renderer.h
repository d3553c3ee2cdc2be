#pragma once

// Renders a print command file page by page onto a PDF file, the overlay form
// drawn under every page (a printer gets that PDF file: pdf_print_job.h). Pages are laid out and drawn one at a time,
// so memory does not grow with the page count. A PDF is written under a temporary
// name and put in place only when every page was drawn: it is complete or absent.

#include "overlay_form.h"
#include "print_page_layout.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPagedPaintDevice;

namespace vek::ui {

struct RenderResult {
    bool ok = false;
    QString error;        // why nothing was made (Japanese, for a message box)
    int pages = 0;        // sheets drawn
    QStringList warnings; // what the user should know (a paper not known)
};

struct RenderJob {
    QString printFile;            // the print command file; "" draws the form alone
    std::optional<LaidPage> form; // the overlay form, laid out
    PrintOverrides overrides;     // the program's settings
    QString title;                // the PDF's title
};

// Renders to a PDF file at pdfPath.
RenderResult renderToPdf(const RenderJob& job, const QString& pdfPath);

// The job of a print file with a form named by path ("" = none): the form read
// and laid out; *formError tells why a form could not be read.
RenderJob makeRenderJob(const QString& printFile, const QString& formPath, const PrintOverrides& overrides,
                        const QString& title, QString* formError);

} // namespace vek::ui
