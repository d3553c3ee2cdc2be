#pragma once

// The file dialog of the system, for opening and for saving a file: Qt's own
// dialog rather than the desktop's, so that it speaks the programs' Japanese
// (sizes, dates, types), shows the side bar it is given and opens where it is
// placed. File names match the filter without regard to case. Once a folder is
// listed, the columns of the detail view widen to their texts, the side bar to
// its places and the dialog to its columns (no wider than the screen); widths
// only grow, and the dialog keeps them for the next one.
//
//   vek::ui::FileDialogRequest request;
//   request.title = QStringLiteral("ファイルを開く");
//   request.folder = folder;
//   request.filter = QStringLiteral("ＣＳＶデータ (*.csv)");
//   const QString path = vek::ui::chooseFile(this, request); // empty: cancelled

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace vek::ui {

enum class FileDialogMode {
    Open, // an existing file
    Save, // a new or existing file in an existing folder; asks before replacing one
};

struct FileDialogRequest {
    QString title;
    QString folder; // the folder shown first
    QString filter; // "説明 (*.csv)"
    FileDialogMode mode = FileDialogMode::Open;
    std::optional<QList<QUrl>> sidebar; // the side bar's places; unset: Qt's own
    QString defaultSuffix;              // added to a name typed without one ("csv")
    QString proposedName;               // the name offered in the name box
    std::optional<QPoint> position;     // top-left corner on the screen; else Qt places it
};

// The dialog set up and not shown yet.
[[nodiscard]] std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const FileDialogRequest& request);

// Shows the dialog and waits: the chosen file's path, or empty when cancelled.
[[nodiscard]] QString chooseFile(QWidget* parent, const FileDialogRequest& request);

} // namespace vek::ui
