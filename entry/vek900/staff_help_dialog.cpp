/*
 * A modal search window over the staff master. loadStaff reads every staff row once into
 * StaffHelpRows; the filter only narrows what is shown, and each change of the current staff row
 * reloads that person's payment records into the lower list. Enter or a double-click in either
 * list stores a StaffHelpChoice and accepts the dialog. clsVek911 runs the dialog and keeps the
 * choice for its getters, which a caller reads after Syokcd_Help_Kyuyo returns.
 */
#include "staff_help_dialog.h"

#include "pay_rules.h" // the pay type names
#include "staff_help_rows.h"

#include "column_fit.h"
#include "record_walk.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vek900 {

using vek::Amount;
using vek::DbValue;

namespace {

void setUpList(QTableView* t)
{
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false); // Tab moves on to the next list, not to the next cell
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
}

// A code missing from the pay type list shows as its number, so 9 shows as "9".
QString payTypeText(int t)
{
    for (const ListItem& item : payTypeItems()) {
        if (item.code == t) {
            return QString::fromUtf8(item.text);
        }
    }
    return QString::number(t);
}

} // namespace

// The order matters: the staff list gets its model before currentRowChanged is connected, because
// the selection model exists only once a model is set. The staff rows are loaded before the
// columns are widened and before showStaff picks the first row.
StaffHelpDialog::StaffHelpDialog(vek::DbHandle database, QWidget* parent)
    : QDialog(parent), database_(std::move(database))
{
    setWindowTitle(QStringLiteral("職員検索"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("職員コードまたは氏名"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("txtFilter"));
    staffRows_ = new StaffHelpRows(this);
    staffList_ = new QTableView(this);
    staffList_->setModel(staffRows_);
    setUpList(staffList_);
    staffList_->setObjectName(QStringLiteral("lstStaff"));
    paymentList_ = new QTableWidget(0, 4, this);
    paymentList_->setHorizontalHeaderLabels({QStringLiteral("支給年月"), QStringLiteral("給与種別"),
                                             QStringLiteral("所属コード"), QStringLiteral("発令区分")});
    setUpList(paymentList_);
    paymentList_->setObjectName(QStringLiteral("lstPayments"));
    layout->addWidget(hint);
    layout->addWidget(filter_);
    layout->addWidget(staffList_, 3);
    layout->addWidget(paymentList_, 2);
    resize(560, 520);

    for (QWidget* w :
         {static_cast<QWidget*>(filter_), static_cast<QWidget*>(staffList_), static_cast<QWidget*>(paymentList_)}) {
        w->installEventFilter(this);
    }
    connect(filter_, &QLineEdit::textChanged, this, &StaffHelpDialog::setFilter);
    connect(staffList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { loadPayments(current.row()); });
    connect(staffList_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseStaff(index.row()); });
    connect(paymentList_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choosePayment(row); });

    loadStaff();
    // Sized once for every staff member: the filter only shows fewer of them.
    vek::ui::widenColumnsToTexts(*staffList_);
    showStaff();
}

void StaffHelpDialog::loadStaff()
{
    vek::clsTbAccess t;
    t.setTBDatabase(database_);
    t.setTBNameString(QStringLiteral("SKSYOKU"));
    // An open that finds no rows or fails leaves the staff list empty.
    if (t.DAO_TableOpen(QString(), QStringLiteral("SYOKCD")) <= 0) {
        return;
    }
    // A failed read ends the list where it failed; the help shows what it has.
    std::vector<StaffHelpRows::Staff> staff;
    vek::forEachRecord(t, [&] {
        staff.push_back({t.TBRec(QStringLiteral("SYOKCD")).toAmount(), t.TBRec(QStringLiteral("SIMKNJ")).toText()});
    });
    t.DAO_TableClose();
    staffRows_->setStaff(staff);
}

// When the text differs from the box, setting it fires textChanged, which calls here again with
// equal text and reaches showStaff once.
void StaffHelpDialog::setFilter(const QString& text)
{
    if (filter_->text() != text) {
        filter_->setText(text); // comes back here through textChanged
        return;
    }
    showStaff();
}

// Three cases keep the payment list in step with the first visible staff row. No rows clears it.
// Row 0 already current is reloaded directly. Otherwise making row 0 current lets the change
// signal reload it.
void StaffHelpDialog::showStaff()
{
    staffRows_->setFilter(filter_->text().trimmed());
    if (staffRows_->rowCount() == 0) {
        loadPayments(-1);
    } else if (currentStaffRow() == 0) {
        loadPayments(0); // the list's first row holds another person now; no change is signalled
    } else {
        staffList_->setCurrentIndex(staffRows_->index(0, 0)); // lists the payments through the change signal
    }
}

int StaffHelpDialog::currentStaffRow() const
{
    return staffList_->currentIndex().row();
}

// A row of -1 or out of range leaves both the stored payments and the list empty. The payments
// come newest month first, then by pay type, class and department.
void StaffHelpDialog::loadPayments(int staffRow)
{
    payments_.clear();
    if (staffRow >= 0 && staffRow < staffCount()) {
        vek::clsTbAccess t;
        t.setTBDatabase(database_);
        t.setTBNameString(QStringLiteral("SKSYKEI"));
        const std::int64_t count =
            t.DAO_TableOpen(QStringLiteral("SYOKCD = ?"), QStringLiteral("SKYUYM DESC, KYUSYU, KYUSEQ, SYOZOK"),
                            {DbValue::number(staffRows_->codeAt(staffRow))});
        if (count > 0) {
            vek::forEachRecord(t, [&] {
                payments_.push_back({t.TBRec(QStringLiteral("SKYUYM")).toAmount(),
                                     t.TBRec(QStringLiteral("SYOZOK")).toText(),
                                     static_cast<std::int16_t>(t.TBRec(QStringLiteral("KYUSYU")).toInt()),
                                     static_cast<std::int16_t>(t.TBRec(QStringLiteral("KYUSEQ")).toInt())});
            });
        }
        t.DAO_TableClose();
    }
    paymentList_->setRowCount(static_cast<int>(payments_.size()));
    for (int r = 0; r < static_cast<int>(payments_.size()); ++r) {
        const PaymentRow& p = payments_[r];
        const std::int64_t ym = p.yearMonth.floorInt();
        paymentList_->setItem(
            r, 0, new QTableWidgetItem(QStringLiteral("%1/%2").arg(ym / 100).arg(ym % 100, 2, 10, QLatin1Char('0'))));
        paymentList_->setItem(r, 1, new QTableWidgetItem(payTypeText(p.payType)));
        paymentList_->setItem(r, 2, new QTableWidgetItem(p.department));
        // A class of 0 shows as a blank cell.
        paymentList_->setItem(r, 3, new QTableWidgetItem(p.appointClass ? QString::number(p.appointClass) : QString()));
    }
    vek::ui::widenColumnsToTexts(*paymentList_);
    // The first payment becomes current, so Enter in the payment list chooses it right away.
    if (!payments_.empty()) {
        paymentList_->setCurrentCell(0, 0);
    }
}

int StaffHelpDialog::staffCount() const
{
    return staffRows_->rowCount();
}

int StaffHelpDialog::paymentCount() const
{
    return static_cast<int>(payments_.size());
}

// Zero or empty month, department, pay type and class mark a choice of the staff member only.
void StaffHelpDialog::chooseStaff(int row)
{
    if (row < 0 || row >= staffCount()) {
        return;
    }
    choice_ = StaffHelpChoice{staffRows_->codeAt(row), Amount(), QString(), 0, 0};
    accept();
}

// The staff code comes from the current staff row, because the payment list always holds that
// row's records.
void StaffHelpDialog::choosePayment(int row)
{
    const int staffRow = currentStaffRow();
    if (row < 0 || row >= paymentCount() || staffRow < 0 || staffRow >= staffCount()) {
        return;
    }
    const PaymentRow& p = payments_[row];
    choice_ = StaffHelpChoice{staffRows_->codeAt(staffRow), p.yearMonth, p.department, p.payType, p.appointClass};
    accept();
}

// Enter in the filter moves to the staff list, and Enter in either list chooses its current row.
// The key is consumed so it goes no further, while every other event passes on.
bool StaffHelpDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    if (watched == filter_) {
        staffList_->setFocus();
    } else if (watched == staffList_) {
        chooseStaff(currentStaffRow());
    } else if (watched == paymentList_) {
        choosePayment(paymentList_->currentRow());
    }
    return true;
}

clsVek911::clsVek911(vek::DbHandle database, QWidget* parent) : database_(std::move(database)), parent_(parent)
{}

Amount clsVek911::Syokcd_Help_Kyuyo()
{
    // The choice is reset first, so a cancelled dialog leaves no earlier choice for the getters.
    choice_ = StaffHelpChoice{};
    StaffHelpDialog dialog(database_, parent_);
    if (dialog.exec() == QDialog::Accepted) {
        choice_ = dialog.choice();
    }
    return choice_.staffCode;
}

} // namespace vek900
