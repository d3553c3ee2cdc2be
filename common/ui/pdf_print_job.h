#pragma once

// Hands a finished PDF file to the printer: the file itself goes to the default
// destination of the system print service (CUPS), so that paper and PDF are the
// same pages. The job title is the window's caption, sent in UTF-8.
//
// The sender can be replaced (tests install one that records the file and the
// title, so that no test prints).

#include <QString>

#include <functional>

namespace vek::ui {

struct PrintJobResult {
    bool ok = false;
    int jobId = 0;
    QString error; // why nothing was printed (Japanese, for a message box)
};

using PdfPrintSender = std::function<PrintJobResult(const QString& pdfPath, const QString& title)>;

// Sends the PDF to the default destination through CUPS (cupsPrintFile).
PrintJobResult printPdfThroughCups(const QString& pdfPath, const QString& title);

// Sends the PDF with the sender in use (printPdfThroughCups unless replaced).
PrintJobResult printPdf(const QString& pdfPath, const QString& title);

// Installs a sender; an empty one restores printPdfThroughCups.
void setPdfPrintSender(PdfPrintSender sender);

} // namespace vek::ui
