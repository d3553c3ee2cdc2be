#pragma once

// The staff help window: a filter box (staff code or name), the staff list and
// the stored payment records of the staff member under the cursor.
//   Enter on a payment record chooses that record; Enter on a staff member
//   chooses the staff member only; Enter in the filter box goes to the staff
//   list; Esc closes without a choice.

#include "staff_help.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QTableView;
class QTableWidget;

namespace vek900 {

class StaffHelpRows;

class StaffHelpDialog : public QDialog {
    Q_OBJECT
public:
    StaffHelpDialog(vek::DbHandle database, QWidget* parent = nullptr);

    // Shows the staff members whose code or name holds the text.
    void setFilter(const QString& text);
    int staffCount() const;
    int paymentCount() const;
    // Choose and close.
    void chooseStaff(int row);
    void choosePayment(int row);

    const StaffHelpChoice& choice() const { return choice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PaymentRow {
        vek::Amount yearMonth;
        QString department;
        std::int16_t payType = 0;
        std::int16_t appointClass = 0;
    };

    void loadStaff();
    void showStaff();
    int currentStaffRow() const;
    void loadPayments(int staffRow);

    vek::DbHandle database_;
    QLineEdit* filter_ = nullptr;
    StaffHelpRows* staffRows_ = nullptr;
    QTableView* staffList_ = nullptr;
    QTableWidget* paymentList_ = nullptr;
    std::vector<PaymentRow> payments_;
    StaffHelpChoice choice_;
};

} // namespace vek900
