#pragma once

#include <QString>

class QComboBox;

namespace vek::ui {

// Adds an item (a blank, then the root) for every removable drive to the list
// and selects the first; when there is none, shows the no-drive message titled
// with the caption and ends the process.
void prsDriveList(QComboBox& cboDriveList, const QString& caption);

// The root of the chosen drive: the chosen item with its blanks cut at both ends.
QString chosenDriveRoot(const QComboBox& cboDriveList);

} // namespace vek::ui
