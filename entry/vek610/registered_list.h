#pragma once

// The registered data list: which payment records it shows (the fiscal year of
// the processing month on, by staff kind and school kind), and the fixed-pitch
// line of each record, grouped by staff member with a rule line between staff
// members. Qt Core only; the window shows what this builds.

#include "amount.h"
#include "db_access.h"
#include "payment_key.h"
#include "record_store.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vek610 {

// The first month (yyyy04) of the fiscal year of a processing month yyyymm.
int fiscalYearStart(int processingMonth);

// The ticked boxes of the condition view.
struct ListBoxes {
    bool monthly = false;    // chkKyuyo(0) 月額者
    bool daily = false;      // chkKyuyo(1) 日額者
    bool elementary = false; // chkSyozok(0) 小学校
    bool juniorHigh = false; // chkSyozok(1) 中学校
};

// The records from the start month on; one kind of staff when exactly one
// staff box is ticked (day-rate staff are job types 5 and 6), one kind of
// school when exactly one school box is ticked.
vek::RecordKey listCriteria(int startMonth, const ListBoxes& boxes);

// The order of the list: staff member, month, pay type, appointment class.
inline const QString kListOrder = QStringLiteral("SYOKCD, SKYUYM, KYUSYU, KYUSEQ");

// Column texts of a line.
QString payTypeText(int payType);                   // column 10: "月例給与　" + blank, ...; "" for others
QString appointmentClassText(int classCode);        // the class texts of pay type 1; "" for others
QString lineDetailText(int payType, int classCode); // column 11
// Column 8: the month as "平成12年10月分" on the era rows already loaded (a
// tens digit 0 of year and month shown as a blank).
QString eraMonthText(int month);

// A rule line between two staff members: 110 hyphens.
QString ruleLine();

// What one record line shows.
struct LineParts {
    bool firstOfStaff = false;
    std::int64_t staffCode = 0;
    QString name;    // SIMKNJ; "" when the staff member has no staff record
    QString jobName; // the job type's name when it is shown, "" for blanks
    QString eraText; // eraMonthText of the month
    int payType = 0;
    int appointmentClass = 0;
};
QString recordLine(const LineParts& parts);

// The lines of the list as they are built, each with its item data: the index
// of its record's key in keys, -1 for a rule line.
struct RegisteredList {
    QStringList lines;
    std::vector<int> itemData;
    std::vector<vek::PaymentKey> keys; // the key of each record line (common/core payment_key.h)
};

// Builds the list from the records fed in list order: the code and name on a
// staff member's first line only, the job type's name only when it differs
// from the line before (the first line of a staff member compares with 0),
// eight full-width blanks for a job type outside 1 to 10, a rule line between
// staff members.
class ListBuilder {
public:
    using NameOf = std::function<QString(std::int64_t staffCode)>;
    using EraTextOf = std::function<QString(int month)>;

    // jobNames: slots 1 to 10 of the name table's job types (index 0 = job type 1).
    ListBuilder(std::array<QString, 10> jobNames, NameOf nameOf, EraTextOf eraTextOf);

    // Room for the lines of this many records (and the rule lines between them).
    void reserve(std::size_t records);
    void add(const vek::PaymentKey& key, int jobType);
    const RegisteredList& list() const { return list_; }
    RegisteredList take() { return std::move(list_); }

private:
    std::array<QString, 10> jobNames_;
    NameOf nameOf_;
    EraTextOf eraTextOf_;
    QHash<int, QString> eraTexts_; // by month: the months repeat for every staff member
    RegisteredList list_;
    std::int64_t previousStaff_ = 0;
    int previousJobType_ = 0;
};

// Walks the payment records of the criteria in list order once and feeds them
// to the builder. 0 or a negative status of the database component.
int walkPaymentRecords(const vek::clsDbAccess& db, const vek::RecordKey& criteria, ListBuilder& builder);

// The width of the list in twips: wider once it holds more than 30 lines (the
// scroll bar takes the difference).
int listWidthTwips(int lineCount);

} // namespace vek610
