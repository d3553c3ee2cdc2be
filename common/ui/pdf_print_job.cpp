#include "pdf_print_job.h"

#include <QFile>

#include <cups/cups.h>

#include <utility>

namespace vek::ui {
namespace {

PdfPrintSender& installedSender()
{
    static PdfPrintSender sender;
    return sender;
}

} // namespace

PrintJobResult printPdfThroughCups(const QString& pdfPath, const QString& title)
{
    PrintJobResult result;
    if (!QFile::exists(pdfPath)) {
        result.error = QStringLiteral("PDF ファイル %1 が見つかりません。").arg(pdfPath);
        return result;
    }
    // The default destination: lpoptions, the LPDEST/PRINTER environment or the
    // server's default.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
        result.error = QStringLiteral("既定のプリンタが設定されていません。");
        return result;
    }
    const QByteArray file = QFile::encodeName(pdfPath);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, file.constData(), jobTitle.constData(),
                                   dest->num_options, dest->options);
    const QString printer = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    if (job <= 0) {
        result.error = QStringLiteral("プリンタ %1 に印刷できません。（%2）")
                           .arg(printer, QString::fromUtf8(cupsLastErrorString()));
        return result;
    }
    result.ok = true;
    result.jobId = job;
    return result;
}

PrintJobResult printPdf(const QString& pdfPath, const QString& title)
{
    const PdfPrintSender& sender = installedSender();
    return sender ? sender(pdfPath, title) : printPdfThroughCups(pdfPath, title);
}

void setPdfPrintSender(PdfPrintSender sender)
{
    installedSender() = std::move(sender);
}

} // namespace vek::ui
