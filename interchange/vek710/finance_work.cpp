/*
 * Sums the selected payment rows into per-slot work tables that the file builder reads. add runs
 * once per row in selection order: it turns the department code into a number, finds or takes a
 * department position, picks the slot (the block number when grouped, the next record number per
 * record), then adds the amounts by the kind's rule into cells of category and side. A registry of
 * positions per slot, category and side gives each cell a tally of departments. start clears every
 * table and sets the kind before a run.
 */
#include "finance_work.h"

#include "message.h"
#include "staff_code.h"

namespace vek710 {

using vek::Amount;

namespace {

QString recordName(const Amount& staffCode, const QString& departmentCode)
{
    return QStringLiteral("[ 職員コード %1  所属 %2 ]")
        .arg(vek::staffCodeText(staffCode.floorInt()), departmentCode.trimmed());
}

} // namespace

// The two department faults give a plain message; the other two name the record and add the stop
// line.
QString SumError::text() const
{
    switch (kind) {
    case Kind::InvalidDepartment:
        return QStringLiteral("無効な所属コードが含まれています。");
    case Kind::TooManyDepartments:
        return QStringLiteral("想定された所属数を越えています。");
    case Kind::BlockOutOfRange:
        return vek::twoPartText(QStringLiteral("ブロック番号 %1 は扱えません（0 から 299 まで）。%2")
                                    .arg(block)
                                    .arg(recordName(staffCode, departmentCode)),
                                QStringLiteral("処理を中止します。"));
    case Kind::TooManyRecords:
        return vek::twoPartText(QStringLiteral("作成できるデータは %1 件までです。%2")
                                    .arg(kSlotCount - 1)
                                    .arg(recordName(staffCode, departmentCode)),
                                QStringLiteral("処理を中止します。"));
    }
    return {};
}

// The work starts on the first kind with empty tables, so add can be called before any start.
FinanceWork::FinanceWork() : kind_(&outputKinds()[0])
{
    start(*kind_);
}

void FinanceWork::start(const OutputKind& kind)
{
    kind_ = &kind;
    slots_.assign(kSlotCount, Slot{});
    departments_.fill(0);
    registry_.assign(static_cast<std::size_t>(kSlotCount * kCategoryCount * kSideCount), {});
    recordCounter_ = 0;
}

std::optional<std::int32_t> FinanceWork::departmentNumber(const QString& syozok)
{
    // The first character is dropped and the rest must be 1 to 9 decimal digits, which always fits
    // a 32-bit int: "E4123" gives 4123, while "E41A" or "E" give nothing.
    const QString digits = syozok.mid(1).trimmed();
    if (digits.isEmpty() || digits.size() > 9) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

int FinanceWork::schoolSide(const QString& syozok)
{
    // Only a code starting with "E4" goes to side 0; every other code, empty included, goes to
    // side 1.
    return syozok.startsWith(QLatin1String("E4")) ? 0 : 1;
}

std::optional<SumError> FinanceWork::add(const PaymentRow& row)
{
    // Each error carries the row's staff code, department code and block number for its message.
    const auto error = [&row](SumError::Kind kind) { return SumError{kind, row.syokcd, row.syozok, row.syrflg}; };

    // 1. Department number.
    const std::optional<std::int32_t> department = departmentNumber(row.syozok);
    if (!department) {
        return error(SumError::Kind::InvalidDepartment);
    }
    // 2. Department position: the first position holding the number or free.
    int position = -1;
    // Positions are filled from the front and a free one holds 0, so the first match is either the
    // department's own position or the first free one after the taken ones.
    for (int i = 0; i < kDepartmentCount; ++i) {
        if (departments_[static_cast<std::size_t>(i)] == *department
            || departments_[static_cast<std::size_t>(i)] == 0) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return error(SumError::Kind::TooManyDepartments);
    }
    // 3. Slot: the block number, or the next record number.
    std::int64_t slotIndex = 0;
    if (kind_->mode == SlotMode::Grouped) {
        slotIndex = row.syrflg;
        if (slotIndex < 0 || slotIndex >= kSlotCount) {
            return error(SumError::Kind::BlockOutOfRange);
        }
    } else {
        // Per record, slots start at 1, so slot 0 stays unused and at most kSlotCount - 1 records
        // fit, the count the TooManyRecords message gives.
        slotIndex = recordCounter_ + 1;
        if (slotIndex >= kSlotCount) {
            return error(SumError::Kind::TooManyRecords);
        }
        recordCounter_ = static_cast<int>(slotIndex);
    }
    // The position is written only after the slot check passes, so a refused row takes no
    // department position.
    departments_[static_cast<std::size_t>(position)] = *department;

    Slot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    slot.used = true;
    // 4. The slot's department number is the last record's.
    slot.department = *department;
    slot.staffCode = row.syokcd;
    slot.departmentCode = row.syozok;
    // 5. School side; 6. the amounts by the kind's rules.
    const int side = schoolSide(row.syozok);
    if (kind_->rule == SumRule::Bonus) {
        sumBonus(slot, side, static_cast<int>(slotIndex), position, row);
    } else {
        sumSalary(slot, side, static_cast<int>(slotIndex), position, row);
    }
    return std::nullopt;
}

void FinanceWork::registerDepartment(int category, int side, int slot, int position)
{
    // The flags of one slot, category and side; with four categories and two sides, slot 2,
    // category 1, side 0 is entry (2*4+1)*2+0 = 18.
    std::bitset<kDepartmentCount>& flags =
        registry_[static_cast<std::size_t>((slot * kCategoryCount + category) * kSideCount + side)];
    // A department raises the tally only the first time it reaches the cell, so the tally counts
    // distinct departments, not records.
    if (!flags.test(static_cast<std::size_t>(position))) {
        flags.set(static_cast<std::size_t>(position));
        ++slots_[static_cast<std::size_t>(slot)]
              .cells[static_cast<std::size_t>(category)][static_cast<std::size_t>(side)]
              .tally;
    }
}

void FinanceWork::sumSalary(Slot& slot, int side, int slotIndex, int position, const PaymentRow& row)
{
    const Amount pay = row.kyuryo + row.ktyogk + row.styogk;
    // Other pay is what the gross leaves after main pay and the two extras: gross 300000, main
    // 250000, overtime 20000 and holiday 10000 give 20000.
    const Amount other = row.ssikyu - pay - row.zangyo - row.kyujit;
    const Amount social = row.kenko + row.kosei;
    const bool persons = kind_->mode == SlotMode::PerRecord;
    const Amount one = Amount::fromInt(1);
    // Person values are kept only per record, where each record has its own slot, so they are set
    // rather than added.
    auto setPerson = [&](PersonValue which, Amount value) {
        if (persons) {
            slot.person[which] = Person{true, value};
        }
    };
    Cell& main = slot.cells[0][static_cast<std::size_t>(side)];
    Deduction& mainTax = main.deductions[IncomeTax];

    if (!pay.isZero()) {
        main.payFlag = true;
        main.amount += pay;
        mainTax.flag = true;
        mainTax.amount += row.syotok;
        mainTax.count += one;
        mainTax.base += pay;
        setPerson(MainPay, pay);
        setPerson(PersonIncomeTax, row.syotok);
    }
    // Overtime and holiday work: their own pay line, and an income-tax line with
    // a count and a base but no amount.
    const std::array<std::pair<int, Amount>, 2> extra{{{1, row.zangyo}, {2, row.kyujit}}};
    for (const auto& [category, value] : extra) {
        if (value.isZero()) {
            continue;
        }
        Cell& cell = slot.cells[static_cast<std::size_t>(category)][static_cast<std::size_t>(side)];
        cell.payFlag = true;
        cell.amount += value;
        Deduction& tax = cell.deductions[IncomeTax];
        tax.flag = true;
        tax.count += one;
        tax.base += value;
        setPerson(category == 1 ? Overtime : HolidayWork, value);
    }
    // Other pay is taxed inside the main-pay line.
    if (!other.isZero()) {
        Cell& cell = slot.cells[3][static_cast<std::size_t>(side)];
        cell.payFlag = true;
        cell.amount += other;
        mainTax.flag = true;
        // The count is raised here only when there was no main pay, so a record with both still
        // counts once on the main income-tax line.
        if (pay.isZero()) {
            mainTax.count += one;
        }
        mainTax.base += other;
        setPerson(OtherPay, other);
    }
    if (!social.isZero()) {
        main.deductions[SocialInsurance].flag = true;
        main.deductions[SocialInsurance].amount += social;
        setPerson(PersonSocialInsurance, social);
    }
    if (!row.koyou.isZero()) {
        main.deductions[EmploymentInsurance].flag = true;
        main.deductions[EmploymentInsurance].amount += row.koyou;
        setPerson(PersonEmploymentInsurance, row.koyou);
    }
    // A record registers its department for the main category when it has main pay or a nonzero
    // kougok, even if no main amount was added.
    if (!row.kougok.isZero() || !pay.isZero()) {
        registerDepartment(0, side, slotIndex, position);
    }
    if (!row.zangyo.isZero()) {
        registerDepartment(1, side, slotIndex, position);
    }
    if (!row.kyujit.isZero()) {
        registerDepartment(2, side, slotIndex, position);
    }
    if (!other.isZero()) {
        registerDepartment(3, side, slotIndex, position);
    }
}

void FinanceWork::sumBonus(Slot& slot, int side, int slotIndex, int position, const PaymentRow& row)
{
    const Amount bonus = row.kimatu + row.kinben;
    const Amount social = row.kenko + row.kosei;
    const bool persons = kind_->mode == SlotMode::PerRecord;
    auto setPerson = [&](PersonValue which, Amount value) {
        if (persons) {
            slot.person[which] = Person{true, value};
        }
    };
    // Bonus records sum into the fourth category's cell alone, which the file writes with the
    // bonus name.
    Cell& cell = slot.cells[3][static_cast<std::size_t>(side)];

    if (!bonus.isZero()) {
        cell.payFlag = true;
        cell.amount += bonus;
        Deduction& tax = cell.deductions[IncomeTax];
        tax.flag = true;
        tax.amount += row.syotok;
        tax.count += Amount::fromInt(1);
        tax.base += bonus;
        setPerson(MainPay, bonus);
        setPerson(PersonIncomeTax, row.syotok);
    }
    if (!social.isZero()) {
        cell.deductions[SocialInsurance].flag = true;
        cell.deductions[SocialInsurance].amount += social;
        setPerson(PersonSocialInsurance, social);
    }
    if (!row.koyou.isZero()) {
        cell.deductions[EmploymentInsurance].flag = true;
        cell.deductions[EmploymentInsurance].amount += row.koyou;
        setPerson(PersonEmploymentInsurance, row.koyou);
    }
    if (!row.kougok.isZero() || !bonus.isZero()) {
        registerDepartment(3, side, slotIndex, position);
    }
}

} // namespace vek710
