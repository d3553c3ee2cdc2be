#pragma once

// The work tables of the finance export and the summing of the selected payment
// records into them (pure logic: the records come from the caller).
//
// Grouped kinds give each block one slot (the slot number is the record's block
// number); per-record kinds give the n-th record slot n. Within a slot amounts
// are held per category (0 main pay, 1 overtime, 2 holiday work, 3 other pay or
// bonus) and school side (0 elementary "E4…", 1 the others), with the three
// deduction kinds and the number of departments that took part in each cell.
//
//   FinanceWork work;
//   work.start(kind);
//   for (each selected record in block, department order)
//       if (auto error = work.add(row)) { …stop… }

#include "finance_kinds.h"

#include "amount.h"

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace vek710 {

// The fields of a payment record that the summing reads.
struct PaymentRow {
    vek::Amount syokcd;                 // staff code
    QString syozok;                     // department code "E" + four digits
    std::int64_t syrflg = 0;            // block number
    vek::Amount kyuryo, ktyogk, styogk; // salary and its two adjustments (main pay)
    vek::Amount zangyo;                 // overtime
    vek::Amount kyujit;                 // holiday work
    vek::Amount ssikyu;                 // pay total
    vek::Amount kenko, kosei;           // health insurance, pension
    vek::Amount koyou;                  // employment insurance
    vek::Amount syotok;                 // income tax
    vek::Amount kougok;                 // deduction total
    vek::Amount kimatu, kinben;         // term-end, diligence
};

inline constexpr int kSlotCount = 300;       // slots 0 to 299
inline constexpr int kDepartmentCount = 401; // department positions 0 to 400
inline constexpr int kCategoryCount = 4;
inline constexpr int kSideCount = 2;
inline constexpr int kPersonValueCount = 7;

// Person values of a per-record slot.
enum PersonValue : int {
    MainPay = 0,
    Overtime,
    HolidayWork,
    OtherPay,
    PersonIncomeTax,
    PersonSocialInsurance,
    PersonEmploymentInsurance
};

struct Deduction {
    bool flag = false; // the cell has a line for this deduction
    vek::Amount amount;
    vek::Amount count; // records counted (income tax only)
    vek::Amount base;  // taxed amounts (income tax only)
};

struct Cell {
    bool payFlag = false;
    vek::Amount amount;
    std::array<Deduction, kDeductionKindCount> deductions{};
    int tally = 0; // distinct departments registered for the cell
};

struct Person {
    bool set = false;
    vek::Amount value;
};

struct Slot {
    bool used = false;
    std::int32_t department = 0; // numeric part of the department code of the last record
    std::array<std::array<Cell, kSideCount>, kCategoryCount> cells{}; // [category][side]
    std::array<Person, kPersonValueCount> person{};
    // The record of a per-record slot, to name it in messages.
    vek::Amount staffCode;
    QString departmentCode;
};

// Why the summing stopped.
struct SumError {
    enum class Kind {
        InvalidDepartment,  // "無効な所属コードが含まれています。" (the program ends)
        TooManyDepartments, // "想定された所属数を越えています。" (the program ends)
        BlockOutOfRange,    // a block number outside the slots 0 to 299 (the run stops)
        TooManyRecords,     // a 300th record in per-record mode (the run stops)
    };
    Kind kind;
    vek::Amount staffCode; // the record that stopped the summing
    QString departmentCode;
    std::int64_t block = 0;

    // Whether the program ends after the message (else only the run stops).
    bool endsProgram() const { return kind == Kind::InvalidDepartment || kind == Kind::TooManyDepartments; }
    // The message text.
    QString text() const;
};

class FinanceWork {
public:
    FinanceWork();

    // Empties the tables and the record counter and sets the kind to sum.
    void start(const OutputKind& kind);

    // Sums one record (prsWorkEdit's body); the tables are not changed by a
    // record that gives an error.
    std::optional<SumError> add(const PaymentRow& row);

    const OutputKind& kind() const { return *kind_; }
    const Slot& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    // Department numbers in the order they first appeared (0 = free position).
    const std::array<std::int32_t, kDepartmentCount>& departments() const { return departments_; }
    // The last slot given out in per-record mode.
    int recordCounter() const { return recordCounter_; }

    // The department number of a code: the text from its second character on,
    // digits only; nothing when it is not.
    static std::optional<std::int32_t> departmentNumber(const QString& syozok);
    // 0 for a code beginning with "E4" (elementary schools), else 1.
    static int schoolSide(const QString& syozok);

private:
    // prfSYOZOK: registers the department for a cell.
    void registerDepartment(int category, int side, int slot, int position);
    void sumSalary(Slot& slot, int side, int slotIndex, int position, const PaymentRow& row);
    void sumBonus(Slot& slot, int side, int slotIndex, int position, const PaymentRow& row);

    const OutputKind* kind_;
    std::vector<Slot> slots_;
    std::array<std::int32_t, kDepartmentCount> departments_{};
    // Registry flags per slot, category and side: one bit per department position.
    std::vector<std::bitset<kDepartmentCount>> registry_;
    int recordCounter_ = 0;
};

} // namespace vek710
