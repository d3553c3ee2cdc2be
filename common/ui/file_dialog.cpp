#include "file_dialog.h"

#include "window_placement.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace vek::ui {
namespace {

// Widens the columns of the detail view (never narrows one) to their titles and
// to the texts of the rows the view measures: those in view and, past them, no
// more than the header's bound of rows, so that a folder of thousands of files
// costs no more than one of a thousand. The pixels the view lacks to show every
// column without scrolling.
int widenColumnsToRows(QTreeView& view)
{
    const QAbstractItemView& rows = view;
    QHeaderView* header = view.header();
    int length = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) {
            continue;
        }
        const int need = std::max(rows.sizeHintForColumn(c), header->sectionSizeHint(c));
        if (header->sectionSize(c) < need) {
            header->resizeSection(c, need);
        }
        // The last column stretches to the view's edge: it needs its texts only.
        const bool last = header->stretchLastSection() && c == header->logicalIndex(header->count() - 1);
        length += last ? need : header->sectionSize(c);
    }
    return length - view.viewport()->width();
}

// Widens the side bar (never narrows it) so that its places (the drives) show
// whole, at the cost of the view beside it.
void widenSidebar(QSplitter& splitter, QListView& sidebar)
{
    const QAbstractItemView& places = sidebar;
    const int missing = places.sizeHintForColumn(0) - sidebar.viewport()->width();
    QList<int> sizes = splitter.sizes();
    if (missing > 0 && sizes.size() == 2) {
        sizes[0] += missing;
        sizes[1] -= missing;
        splitter.setSizes(sizes);
    }
}

// Makes the dialog `missing` pixels wider, no wider than its screen, and keeps
// it inside the screen.
void widenDialog(QWidget& dialog, int missing)
{
    if (missing <= 0) {
        return;
    }
    const QRect screen = dialog.screen()->availableGeometry();
    const int frame = dialog.frameGeometry().width() - dialog.width();
    const int width = std::min(dialog.width() + missing, screen.width() - frame);
    if (width <= dialog.width()) {
        return;
    }
    dialog.resize(width, dialog.height());
    placeInside(dialog, dialog.pos());
}

// The dialog's default widths fit English texts ("128.88 GB", "mp3Folder"); the
// Japanese sizes, types and dates need more. The columns, the side bar and the
// dialog are sized once a folder is listed, not for every row the model adds;
// what the dialog gains goes to the view.
void fitToTexts(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (model == nullptr || view == nullptr || sidebar == nullptr || splitter == nullptr
        || splitter->indexOf(sidebar) != 0) {
        return;
    }
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, view, sidebar, splitter] {
        widenSidebar(*splitter, *sidebar);
        widenDialog(dialog, widenColumnsToRows(*view));
    });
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
        dialog->adjustSize();
        placeInside(*dialog, *request.position); // never off the screen
    }
    fitToTexts(*dialog);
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
