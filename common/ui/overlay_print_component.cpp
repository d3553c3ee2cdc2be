#include "overlay_print_component.h"

#include "app_paths.h"
#include "message_seam.h"
#include "overlay_form.h"
#include "pdf_print_job.h"
#include "print_command_file.h"
#include "print_renderer.h"
#include "print_settings.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace vek::ui {
namespace {

// Forms already reported missing: a missing form is said once per program run.
QSet<QString>& reportedMissingForms()
{
    static QSet<QString> names;
    return names;
}

void showWarning(const QString& text, const QString& caption)
{
    showMessage(text, caption, MsgIcon::Exclamation);
}

void showFailure(const QString& reason, const QString& caption)
{
    showMessage(twoPartText(reason, QStringLiteral("印刷を中止します。")), caption, MsgIcon::Critical);
}

// A name in the folder that no file has yet: the plain name, else "_2", "_3", …
QString freePdfPath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    const QString stem = QFileInfo(name).completeBaseName();
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = dir.filePath(QStringLiteral("%1_%2.pdf").arg(stem).arg(n));
    }
    return candidate;
}

} // namespace

std::int16_t OverlayPrintComponent::PrtFile(const QString& programId, const QString& caption,
                                            const QString& overlayFile)
{
    const QString folder = folder_.isEmpty() ? ovlFolder() : folder_;
    QString printFile = paths::findCaseBlind(folder, QString::fromUtf16(kOvlFileName));
    if (printFile.isEmpty()) {
        printFile = QDir(folder).filePath(QString::fromUtf16(kOvlFileName));
    }

    QStringList warnings;
    QStringList ignored;
    const PrintOverrides overrides = readPrintOverrides(programId, &ignored);
    for (const QString& setting : ignored) {
        warnings << QStringLiteral("設定 %1 は読めないため使いません。").arg(setting);
    }

    QString formPath;
    const FormLookup form = findOverlayForm(overlayFormDir(), overlayFile);
    switch (form.result) {
    case FormLookup::Result::Found:
        formPath = form.path;
        break;
    case FormLookup::Result::NoForm:
        break;
    case FormLookup::Result::Missing:
        if (!reportedMissingForms().contains(overlayFile.toLower())) {
            reportedMissingForms().insert(overlayFile.toLower());
            warnings << QStringLiteral("帳票の様式ファイル %1 が %2 にありません。様式なしで印刷します。")
                            .arg(overlayFile, overlayFormDir());
        }
        break;
    case FormLookup::Result::Refused:
        warnings << QStringLiteral("帳票の様式ファイル名 %1 は使えません。様式なしで印刷します。").arg(overlayFile);
        break;
    }

    QString formError;
    const RenderJob job = makeRenderJob(printFile, formPath, overrides, caption, &formError);
    if (!formError.isEmpty()) {
        warnings << formError + QStringLiteral(" 様式なしで印刷します。");
    }

    const PrintOutput output = readPrintOutput();
    if (!QDir().mkpath(output.folder)) {
        showFailure(QStringLiteral("印刷ファイルの保存先 %1 を作成できません。").arg(output.folder), caption);
        return -1;
    }
    const QString pdf = freePdfPath(
        output.folder, pdfFileName(programName_.isEmpty() ? programId : programName_, QDateTime::currentDateTime()));
    const RenderResult rendered = renderToPdf(job, pdf);
    warnings << rendered.warnings;
    if (!warnings.isEmpty()) {
        showWarning(warnings.join(QStringLiteral("\r\n")), caption);
    }
    if (!rendered.ok) {
        showFailure(rendered.error, caption);
        return -1;
    }
    switch (output.action) {
    case PrintAction::None:
        break;
    case PrintAction::Open:
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pdf))) {
            showWarning(QStringLiteral("PDF を表示できません。印刷内容は %1 に保存しました。").arg(pdf), caption);
        }
        break;
    case PrintAction::Print: {
        const PrintJobResult printed = printPdf(pdf, caption);
        if (!printed.ok) {
            showFailure(twoPartText(printed.error, QStringLiteral("印刷内容は %1 に保存しました。").arg(pdf)), caption);
            return -1;
        }
        break;
    }
    }
    return 0;
}

void installOverlayPrintComponent(const QString& programName)
{
    setPrintComponentFactory([programName] { return std::make_unique<OverlayPrintComponent>(programName); });
}

} // namespace vek::ui
