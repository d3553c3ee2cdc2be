/*
 * Fills the shared file dialog request with the export's title, its CSV filter, save mode and csv
 * suffix. It passes on the caller's folder, proposed name and position, and returns the chosen
 * path with native separators.
 */
#include "save_dialog.h"

#include "file_dialog.h"

#include <QDir>

namespace vek720 {

QString showSaveDialog(QWidget* parent, const SaveDialogRequest& request)
{
    vek::ui::FileDialogRequest dialog;
    dialog.title = QStringLiteral("ファイル名を付けて保存");
    dialog.folder = request.folder;
    dialog.filter = QStringLiteral("カンマ区切り形式(.csv) (*.csv)");
    dialog.mode = vek::ui::FileDialogMode::Save;
    dialog.defaultSuffix = QStringLiteral("csv");
    dialog.proposedName = request.proposedName;
    dialog.position = request.position;
    return QDir::toNativeSeparators(vek::ui::chooseFile(parent, dialog));
}

} // namespace vek720
