#pragma once

// The save dialog of the staff master export ("ファイル名を付けて保存"): the
// system's file dialog with the export's settings. Tests hand the window
// a chooser of their own in its place.

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace vek720 {

struct SaveDialogRequest {
    QString folder;       // the folder shown first
    QString proposedName; // the file name proposed (MstTxt…)
    QPoint position;      // top-left corner on the screen
};

// The chosen path, or an empty text when the clerk cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveDialogRequest& request)>;

// The dialog itself: title "ファイル名を付けて保存", filter "カンマ区切り形式(.csv)"
// (*.csv), asks before replacing an existing file, takes only an existing folder.
QString showSaveDialog(QWidget* parent, const SaveDialogRequest& request);

} // namespace vek720
