#pragma once

// The texts of the staff master text file: the text form of every column, the
// four date styles, the names by number, and the header and data lines. Pure
// logic: the record, the department lookup and the names are handed in.

#include "staff_columns.h"

#include "amount.h"
#include "db_access.h"
#include "department_name.h"
#include "message.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vek720 {

// The job type, finance office and appointment reason names of the name table,
// each as the loader leaves it (blank-padded to 30 characters).
struct StaffNames {
    std::array<QString, 10> jobTypes;
    std::array<QString, 9> offices;
    std::array<QString, 8> reasons;

    // The name of the number; 0 and any number outside the list give an empty text.
    QString jobTypeName(std::int64_t code) const;
    QString officeName(std::int64_t code) const;
    QString reasonName(std::int64_t code) const;

    // Loads kinds 1, 2 and 3 of the name table; a kind that fails to load stays
    // blank and its message is added to failures (the window shows them).
    static StaffNames load(QList<vek::Message>* failures);
};

// The date styles of the date columns.
inline constexpr int kDateStyleFirst = 1;
inline constexpr int kDateStyleLast = 4;

// The text of a date number yyyymmdd in a style:
//   1  "2001年 4月 1日"   2  "2001/04/01"   3  "平成13年 4月 1日"   4  "H13/04/01"
// 0 or less gives an empty text. The parts are the digits of the number, so a
// stored number that is no calendar date (20230231) is written as its digits in
// the style. Styles 3 and 4 take the era from the era rows loaded last (name
// table kind 4).
QString dateText(vek::Amount date, int style);

// The item of the date style list: "1:" + today in style 1, and so on.
QString dateStyleItem(int style, vek::Amount today);

// Text forms of the codes.
QString numberText(vek::Amount value);           // 12300, 3, 0.5
QString insuranceNumberText(vek::Amount number); // 00123
QString sexText(vek::Amount code);               // 男性, 女性, ？
QString entryStateText(vek::Amount code);        // 無し, 取得, 済み
QString exitStateText(vek::Amount code);         // 無し, 喪失, 済み
QString careText(vek::Amount code);              // 無し, 有り, ？
QString adjustmentText(vek::Amount code);        // 無し, 有り (2), ？

// A field of the current staff record (a null reads as "" and 0).
using FieldReader = std::function<vek::DbValue(const QString& field)>;

// A department name looked up by code: the name, or a failing database status.
using vek::DepartmentName;
using DepartmentLookup = std::function<DepartmentName(const QString& code)>;

// The department master's name as the file shows it: its first five characters.
QString shortDepartmentName(const QString& storedName);

// The 89 column texts of one record, each without blanks at either end, or the
// first failing status of a department lookup.
struct ColumnValues {
    std::array<QString, kColumnCount> texts;
    int status = 0;
};
ColumnValues columnValues(const FieldReader& record, const StaffNames& names, const DepartmentLookup& department,
                          int dateStyle);

// The titles, or the texts, of the chosen columns in column order, joined with
// "," (no blank, no quoting: a comma in a stored text becomes a separator).
QString titleLine(const ColumnChoice& choice);
QString dataLine(const std::array<QString, kColumnCount>& texts, const ColumnChoice& choice);

} // namespace vek720
