#include "drive_list.h"

#include "message_seam.h"
#include "name_table.h"
#include "removable_media.h"

#include <QComboBox>

namespace vek::ui {

void prsDriveList(QComboBox& cboDriveList, const QString& caption)
{
    cboDriveList.addItems(vek::prsDriveList());
    if (cboDriveList.count() == 0) {
        showMessage(noDriveMessage(caption));
        endProcess();
    }
    cboDriveList.setCurrentIndex(0);
}

QString chosenDriveRoot(const QComboBox& cboDriveList)
{
    return vek::trimBlanks(cboDriveList.currentText());
}

} // namespace vek::ui
