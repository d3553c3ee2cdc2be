#include "drive_list.h"

#include "message_seam.h"
#include "name_table.h"
#include "removable_media.h"

#include <QComboBox>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vek::ui {
namespace {

// The box as wide as its longest item needs, so that the clerk sees the whole root
// of the chosen drive; areas of fixed width around it grow with it.
void showWholeItems(QComboBox& box)
{
    int text = 0;
    for (int i = 0; i < box.count(); ++i) {
        text = std::max(text, box.fontMetrics().horizontalAdvance(box.itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    const QSize contents(text, box.fontMetrics().height());
    const int need = box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
    box.setMinimumWidth(std::max(box.minimumWidth(), need));
    for (QWidget* area = box.parentWidget(); area != nullptr; area = area->parentWidget()) {
        if (QLayout* layout = area->layout()) {
            layout->invalidate();
            const int width = layout->totalMinimumSize().width();
            if (area->minimumWidth() == area->maximumWidth() && width > area->width()) {
                area->setFixedWidth(width);
            }
            layout->activate();
        }
        if (area->isWindow()) {
            break;
        }
    }
}

} // namespace

void prsDriveList(QComboBox& cboDriveList, const QString& caption)
{
    cboDriveList.addItems(vek::prsDriveList());
    if (cboDriveList.count() == 0) {
        showMessage(noDriveMessage(caption));
        endProcess();
    }
    cboDriveList.setCurrentIndex(0);
    showWholeItems(cboDriveList);
}

QString chosenDriveRoot(const QComboBox& cboDriveList)
{
    return vek::trimBlanks(cboDriveList.currentText());
}

} // namespace vek::ui
