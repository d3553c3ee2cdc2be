#pragma once

// The staff list of the staff help: every staff member read once, in code
// order, and of them the ones whose code or name holds the filter text. The
// texts are made once, when the staff are set, so that a filter keystroke only
// compares.

#include "amount.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace vek900 {

class StaffHelpRows : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Staff {
        vek::Amount code;
        QString name;
    };

    explicit StaffHelpRows(QObject* parent = nullptr);

    // Replaces the staff; the filter is kept.
    void setStaff(const std::vector<Staff>& staff);
    // Shows the staff members whose seven-digit code or name (any case) holds
    // the text; an empty text shows everyone.
    void setFilter(const QString& text);

    // The staff member shown in a row.
    vek::Amount codeAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        vek::Amount code;
        QString codeText;
        QString name;
    };
    void filterRows();

    std::vector<Row> staff_;
    std::vector<int> shown_; // indexes into staff_ in list order
    QString filter_;
};

} // namespace vek900
