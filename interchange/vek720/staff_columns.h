#pragma once

// The columns of the staff master text file: 89 columns, each with its title,
// its source field of the staff record and its text form, and the 36 entries of
// the screen's output list, each standing for one or more columns.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace vek720 {

inline constexpr int kColumnCount = 89;
inline constexpr int kOutputEntryCount = 36;
inline constexpr int kAppointmentSlots = 8;

// How a column's text is made from its source field.
enum class ColumnForm {
    StaffCode,      // seven digits with leading zeros
    AsStored,       // the text unchanged
    Number,         // plain decimal text
    OfficeName,     // finance office name of the number
    DepartmentName, // the department master's name of the code
    Date,           // date text in the chosen style
    Sex,            // 1 男性, 2 女性, else ？
    InsuranceNo,    // at least five digits with leading zeros
    EntryState,     // 0 無し, 1 取得, else 済み
    ExitState,      // 0 無し, 1 喪失, else 済み
    Care,           // 0 無し, 1 有り, else ？
    ReasonName,     // appointment reason name of the number
    Adjustment,     // 0 無し, 2 有り, else ？
};

struct Column {
    QString title;
    QString field; // source field of SKSYOKU
    ColumnForm form;
};

// The column of that number (0 to 88).
const Column& column(int index);
// The title of column index (prfTitleGet); empty outside 0 to 88.
QString prfTitleGet(int index);

// The source fields of the 89 columns, each once, in column order.
QStringList sourceFields();

// The text of output list entry (0 to 35) and the columns it stands for.
QString outputEntryText(int entry);
QList<int> outputEntryColumns(int entry);

// Which columns are written (column flags).
class ColumnChoice {
public:
    // Sets the flag of every column of the output list entry (prsOutFlgSet).
    void prsOutFlgSet(int entry, bool flag);
    bool isChosen(int column) const;
    // The chosen columns in column order.
    QList<int> chosen() const;
    // Every column chosen.
    static ColumnChoice all();

private:
    std::array<bool, kColumnCount> flags_{};
};

} // namespace vek720
