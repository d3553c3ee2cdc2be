#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace vek::ui {
namespace {

// Widens the columns of the detail view (never narrows one) to their titles and
// to the texts of the rows the view measures: those in view and, past them, no
// more than the header's bound of rows, so that a folder of thousands of files
// costs no more than one of a thousand.
void widenColumnsToRows(QTreeView& view)
{
    const QAbstractItemView& rows = view;
    QHeaderView* header = view.header();
    for (int c = 0; c < header->count(); ++c) {
        const int need = std::max(rows.sizeHintForColumn(c), header->sectionSizeHint(c));
        if (!header->isSectionHidden(c) && header->sectionSize(c) < need) {
            header->resizeSection(c, need);
        }
    }
}

// The dialog's default widths fit English texts ("128.88 GB", "mp3Folder"); the
// Japanese sizes, types and dates need more. The columns are sized once a folder
// is listed, not for every row the model adds.
void fitDetailColumns(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model == nullptr || view == nullptr) {
        return;
    }
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] { widenColumnsToRows(*view); });
}

} // namespace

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
    fitDetailColumns(*dialog);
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
