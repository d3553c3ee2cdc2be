// vek_ovlpdf <print file> <pdf> [form]
// Renders a print command file (a kept OVL.TMP) to a PDF, over an overlay form
// when one is named: a path to a form file, or the bare name of a delivered form
// (looked for in the forms folder beside the print file, then in the programs'
// forms folder, which the build places beside the tools folder). A print file
// "-" draws the form alone on its own paper. Settings
// of VEK.INI are not used. Exit status 0 when the PDF was
// made, 1 on a fault (told on standard error), 2 on wrong arguments.

#include "app_paths.h"
#include "overlay_form.h"
#include "print_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

QString formPath(const QString& printFile, const QString& form, QString* error)
{
    if (form.isEmpty()) {
        return {};
    }
    if (QFileInfo(form).isFile()) {
        return form;
    }
    // The tool lives in its own folder, not in the programs' one: the delivered
    // forms are found through the build's relative path from here to them.
    const QString deliveredForms =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" VEK_DELIVERED_FORMS));
    for (const QString& dir :
         {QFileInfo(printFile).absolutePath() + QStringLiteral("/forms"), deliveredForms, vek::overlayFormDir()}) {
        const vek::FormLookup found = vek::findOverlayForm(dir, form);
        if (found.result == vek::FormLookup::Result::Found) {
            return found.path;
        }
        if (found.result == vek::FormLookup::Result::Refused) {
            break;
        }
    }
    *error = QStringLiteral("form %1 not found").arg(form);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() > 3) {
        std::fputs("usage: vek_ovlpdf <print file> <pdf> [form]\n", stderr);
        return 2;
    }
    const QString printFile = args[0] == QStringLiteral("-") ? QString() : args[0];
    QString error;
    const QString form = formPath(printFile.isEmpty() ? QStringLiteral("./-") : printFile, args.value(2), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vek_ovlpdf: %s\n", qPrintable(error));
        return 1;
    }
    QString formError;
    const vek::ui::RenderJob job = vek::ui::makeRenderJob(
        printFile, form, {}, QFileInfo(printFile.isEmpty() ? form : printFile).fileName(), &formError);
    if (!formError.isEmpty()) {
        std::fprintf(stderr, "vek_ovlpdf: %s\n", qPrintable(formError));
        return 1;
    }
    const vek::ui::RenderResult result = vek::ui::renderToPdf(job, args[1]);
    for (const QString& warning : result.warnings) {
        std::fprintf(stderr, "vek_ovlpdf: %s\n", qPrintable(warning));
    }
    if (!result.ok) {
        std::fprintf(stderr, "vek_ovlpdf: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("%d pages\n", result.pages);
    return 0;
}
