/*
 * Keeps every staff member as a row whose code text is made once, plus a list of indexes of the
 * rows that pass the filter. Views see only the indexed rows, so row numbers in data and codeAt go
 * through shown_ first. Each change of staff or filter rebuilds that list inside a model reset.
 */
#include "staff_help_rows.h"

#include "staff_code.h"

namespace vek900 {

StaffHelpRows::StaffHelpRows(QObject* parent) : QAbstractTableModel(parent)
{}

void StaffHelpRows::setStaff(const std::vector<Staff>& staff)
{
    // The reset tells attached views that every row may have changed, so none keeps an index into
    // the old lists.
    beginResetModel();
    staff_.clear();
    staff_.reserve(staff.size());
    for (const Staff& s : staff) {
        staff_.push_back({s.code, vek::staffCodeText(s.code.floorInt()), s.name});
    }
    // The filter from before is applied to the new staff, which is how the filter is kept.
    filterRows();
    endResetModel();
}

void StaffHelpRows::setFilter(const QString& text)
{
    beginResetModel();
    filter_ = text;
    filterRows();
    endResetModel();
}

void StaffHelpRows::filterRows()
{
    shown_.clear();
    for (int i = 0; i < static_cast<int>(staff_.size()); ++i) {
        const Row& s = staff_[static_cast<std::size_t>(i)];
        // The code text is matched with case, the name in any case; an empty filter lets every row
        // through.
        if (filter_.isEmpty() || s.codeText.contains(filter_) || s.name.contains(filter_, Qt::CaseInsensitive)) {
            shown_.push_back(i);
        }
    }
}

vek::Amount StaffHelpRows::codeAt(int row) const
{
    // row must lie in 0..rowCount()-1. It is first mapped through shown_, so row 0 is the first
    // row that passed the filter, not the first stored row.
    return staff_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])].code;
}

int StaffHelpRows::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int StaffHelpRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StaffHelpRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    const Row& s = staff_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(index.row())])];
    return index.column() == 0 ? s.codeText : s.name;
}

QVariant StaffHelpRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return section == 0 ? QStringLiteral("職員コード") : QStringLiteral("氏名");
}

} // namespace vek900
