#include "save_dialog.h"

#include "window_placement.h"

#include <QDir>
#include <QFileDialog>

namespace vek720 {

QString showSaveDialog(QWidget* parent, const SaveDialogRequest& request)
{
    // The dialog of the toolkit itself, so that it opens where the window places it.
    QFileDialog dialog(parent, QStringLiteral("ファイル名を付けて保存"), request.folder,
                       QStringLiteral("カンマ区切り形式(.csv) (*.csv)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets ".csv" before the dialog asks about
    // replacing an existing file, so that the question names the file written.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(request.proposedName);
    dialog.adjustSize();
    vek::ui::placeInside(dialog, request.position);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.front());
}

} // namespace vek720
