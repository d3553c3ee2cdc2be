#include "print_renderer.h"

#include "page_painter.h"
#include "print_file_reader.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <condition_variable>
#include <deque>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace vek::ui {
namespace {

QPageLayout pageLayoutOf(const PageFormat& f)
{
    const QPageSize size(QSizeF(f.landscape ? f.heightMm : f.widthMm, f.landscape ? f.widthMm : f.heightMm),
                         QPageSize::Millimeter, f.paper, QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, f.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Pages made by the reading thread and taken by the drawing one; a few at most,
// so that memory stays the same whatever the page count.
class PageQueue {
public:
    // False when the taker stopped (nothing more is wanted).
    bool put(PreparedPage page)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pages_.size() < kDepth || stopped_; });
        if (stopped_) {
            return false;
        }
        pages_.push_back(std::move(page));
        changed_.notify_all();
        return true;
    }
    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // Nothing when the maker closed the queue and every page was taken.
    std::optional<PreparedPage> take()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pages_.empty() || closed_; });
        if (pages_.empty()) {
            return std::nullopt;
        }
        PreparedPage page = std::move(pages_.front());
        pages_.pop_front();
        changed_.notify_all();
        return page;
    }
    void stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    static constexpr std::size_t kDepth = 4;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PreparedPage> pages_;
    bool closed_ = false;
    bool stopped_ = false;
};

// Draws every page of the job: one thread reads and lays out the file while this
// one draws. begin is called before the first page with its format and must
// start the painter.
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
    std::optional<PreparedPage> form;
    if (job.form) {
        form = pagePainter.prepare(*job.form);
    }

    PageQueue queue;
    PrintFileError readError;
    QStringList warnings;
    std::thread maker([&] {
        if (job.printFile.isEmpty()) { // the form alone, on its own paper
            if (job.form) {
                LaidPage blank;
                blank.format = job.form->format;
                queue.put(PagePainter().prepare(blank));
            }
            queue.close();
            return;
        }
        PrintFileReader reader(job.printFile, PrintFileReader::Grammar::PrintFile);
        if (reader.open()) {
            PagePainter preparer;
            PrintLayout layout(job.overrides);
            while (const auto cmd = reader.next()) {
                auto page = layout.take(*cmd);
                if (page && !queue.put(preparer.prepare(*page))) {
                    break;
                }
            }
            warnings = layout.warnings();
        }
        readError = reader.error();
        queue.close();
    });

    PageFormat current;
    bool drawn = true;
    while (auto page = queue.take()) {
        if (result.pages == 0) {
            drawn = begin(page->format);
        } else {
            if (!(page->format == current)) {
                device.setPageLayout(pageLayoutOf(page->format));
            }
            drawn = device.newPage();
        }
        if (!drawn) {
            queue.stop();
            break;
        }
        current = page->format;
        painter.resetTransform();
        painter.scale(dotsPerMm, dotsPerMm);
        if (form) {
            form->format.offsetXMm = page->format.offsetXMm;
            form->format.offsetYMm = page->format.offsetYMm;
            pagePainter.paint(painter, *form);
        }
        pagePainter.paint(painter, *page);
        ++result.pages;
    }
    maker.join();

    if (!readError.ok()) {
        result.error = readError.text();
        return result;
    }
    if (!drawn) {
        result.error = QStringLiteral("印刷の出力先に書き込めません。");
        return result;
    }
    result.warnings = warnings;
    if (result.pages == 0) {
        result.error = QStringLiteral("印刷データファイルに印刷する内容がありません。");
        return result;
    }
    result.ok = true;
    return result;
}

// The PDF writer builds every page in a buffer of some hundred kilobytes and
// frees it at the next page; keep such memory in the process rather than handing
// it back to the system and faulting it in again for every page.
void keepPageBuffers()
{
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)once;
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
    keepPageBuffers();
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
        result.error =
            QStringLiteral("PDF ファイル %1 を書き込めません。ディスクの空き容量と書き込み権限を確認してください。")
                .arg(pdfPath);
    }
    return result;
}

} // namespace vek::ui
