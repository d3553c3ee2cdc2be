#include "print_renderer.h"

#include "page_painter.h"
#include "print_file_reader.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <functional>

namespace vek::ui {
namespace {

QPageLayout pageLayoutOf(const PageFormat& f)
{
    const QPageSize size(QSizeF(f.landscape ? f.heightMm : f.widthMm, f.landscape ? f.widthMm : f.heightMm),
                         QPageSize::Millimeter, f.paper, QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, f.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws every page of the job. begin is called before the first page with its
// format and must start the painter; next before every further page.
RenderResult renderPages(const RenderJob& job, QPagedPaintDevice& device, QPainter& painter,
                         const std::function<bool(const PageFormat&)>& begin, double dotsPerMm)
{
    RenderResult result;
    PagePainter pagePainter;
    if (!pagePainter.fontOk()) {
        result.error = QStringLiteral("印刷用のフォント（%1）がありません。fonts-noto-cjk を導入してください。")
                           .arg(QLatin1String(kPrintFontFamily));
        return result;
    }
    PrintFileReader reader(job.printFile, PrintFileReader::Grammar::PrintFile);
    if (!reader.open()) {
        result.error = reader.error().text();
        return result;
    }
    PrintLayout layout(job.overrides);
    PageFormat current;
    auto drawPage = [&](LaidPage& page) -> bool {
        if (result.pages == 0) {
            if (!begin(page.format)) {
                return false;
            }
        } else {
            if (!(page.format == current)) {
                device.setPageLayout(pageLayoutOf(page.format));
            }
            if (!device.newPage()) {
                return false;
            }
        }
        current = page.format;
        painter.resetTransform();
        painter.scale(dotsPerMm, dotsPerMm);
        if (job.form) {
            LaidPage form = *job.form;
            form.format.offsetXMm = page.format.offsetXMm;
            form.format.offsetYMm = page.format.offsetYMm;
            pagePainter.draw(painter, form);
        }
        pagePainter.draw(painter, page);
        ++result.pages;
        return true;
    };
    while (const auto cmd = reader.next()) {
        auto page = layout.take(*cmd);
        if (page && !drawPage(*page)) {
            result.error = QStringLiteral("印刷の出力先に書き込めません。");
            return result;
        }
    }
    if (!reader.error().ok()) {
        result.error = reader.error().text();
        return result;
    }
    result.warnings = layout.warnings();
    if (result.pages == 0) {
        result.error = QStringLiteral("印刷データファイルに印刷する内容がありません。");
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

RenderJob makeRenderJob(const QString& printFile, const QString& formPath, const PrintOverrides& overrides,
                        const QString& title, QString* formError)
{
    RenderJob job;
    job.printFile = printFile;
    job.overrides = overrides;
    job.title = title;
    if (!formPath.isEmpty()) {
        LoadedForm form = loadOverlayForm(formPath, overrides);
        if (form.ok()) {
            job.form = std::move(form.page);
        } else if (formError) {
            *formError = form.error.text();
        }
    }
    return job;
}

RenderResult renderToPdf(const RenderJob& job, const QString& pdfPath)
{
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        RenderResult failed;
        failed.error = QStringLiteral("PDF ファイル %1 を作成できません。").arg(pdfPath);
        return failed;
    }
    constexpr int kDpi = 1200;
    QPdfWriter writer(&file);
    writer.setResolution(kDpi);
    writer.setTitle(job.title);
    writer.setCreator(QStringLiteral("VEK"));
    QPainter painter;
    RenderResult result = renderPages(
        job, writer, painter,
        [&](const PageFormat& f) {
            writer.setPageLayout(pageLayoutOf(f));
            return painter.begin(&writer);
        },
        kDpi / 25.4);
    if (painter.isActive()) {
        painter.end();
    }
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.ok = false;
        result.error = QStringLiteral("PDF ファイル %1 を書き込めません。ディスクの空き容量と書き込み権限を確認してください。")
                           .arg(pdfPath);
    }
    return result;
}

RenderResult renderToPrinter(const RenderJob& job)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        RenderResult failed;
        failed.error = QStringLiteral("既定のプリンタが設定されていません。");
        return failed;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(job.title);
    QPainter painter;
    RenderResult result = renderPages(
        job, printer, painter,
        [&](const PageFormat& f) {
            printer.setPageLayout(pageLayoutOf(f));
            return painter.begin(&printer);
        },
        printer.resolution() / 25.4);
    if (painter.isActive()) {
        if (!result.ok) {
            printer.abort();
        }
        painter.end();
    }
    if (!result.ok && result.error.isEmpty()) {
        result.error = QStringLiteral("プリンタ %1 に印刷できません。").arg(info.printerName());
    }
    return result;
}

} // namespace vek::ui
