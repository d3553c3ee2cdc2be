#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace vek::ui {

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, request.folder, request.filter);
    // The desktop's own dialog would speak the desktop's language and ignore
    // the side bar and the position.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (request.mode == FileDialogMode::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // vek.dat is offered under *.DAT, as the clerk's files come in either case.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    if (request.sidebar) {
        dialog->setSidebarUrls(*request.sidebar);
    }
    // A name typed without extension gets it before the dialog asks about
    // replacing an existing file, so that the question names the file written.
    if (!request.defaultSuffix.isEmpty()) {
        dialog->setDefaultSuffix(request.defaultSuffix);
    }
    if (!request.proposedName.isEmpty()) {
        dialog->selectFile(request.proposedName);
    }
    if (request.position) {
        dialog->move(*request.position);
    }
    return dialog;
}

QString chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, request);
    if (dialog->exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace vek::ui
