/*
 * Builds the lines of the finance file from the summed work tables. buildFinanceFile makes a
 * LineBuilder, which first refuses entry texts the file cannot carry and then walks the used slots
 * in order. Per record, each slot gives one group; grouped, each cell of category and side with
 * something to write gives one. A group is a pay line and then its deduction lines, each built in
 * one shared field array (head fills the common fields, then the line's own fields follow) and
 * appended by write. The first failure is kept and all built lines are dropped.
 */
#include "finance_file.h"

#include "cp932_text.h"
#include "department_code.h"
#include "message.h"
#include "name_table.h"
#include "staff_code.h"

#include <array>

namespace vek710 {

using vek::Amount;

namespace {

constexpr int kAmountWidth = 12;
constexpr int kCountWidth = 5;

const char* const kCategoryNames[kCategoryCount] = {"本給", "超過勤務", "休日勤務", "その他"};
const char* const kDeductionNames[kDeductionKindCount] = {"所得税", "社会保険", "雇用保険"};

// Joins the reason with the stop line that every error of this file ends in.
QString stopText(const QString& reason)
{
    return vek::twoPartText(reason, QStringLiteral("処理を中止します。"));
}

// A text the file cannot carry: a comma would shift every later field, and a
// character outside code page 932 cannot be written.
std::optional<QString> textFault(const QString& label, const QString& text)
{
    if (text.contains(u',')) {
        return stopText(QStringLiteral("%1にカンマ（,）は使えません。").arg(label));
    }
    const vek::cp932::Encoded encoded = vek::cp932::encode(text);
    if (!encoded.ok()) {
        const char32_t c = *encoded.unencodable;
        return stopText(QStringLiteral("%1の文字「%2」（U+%3）はファイルに書けません。")
                            .arg(label, QString::fromUcs4(&c, 1))
                            .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')));
    }
    return std::nullopt;
}

class LineBuilder {
public:
    LineBuilder(const FinanceWork& work, const ExportEntries& entries, const Today& today)
        : work_(work),
          e_(entries),
          kind_(work.kind()),
          today_(today),
          sequence_(entries.firstSequence.floorInt() - 1),
          title_(fileTitle(kind_, static_cast<int>(entries.month % 100)))
    {}

    FinanceFile build()
    {
        // The three free texts are checked before any line is built, so a bad text gives no lines
        // at all.
        for (const auto& [label, text] :
             {std::pair{"特別執行コード", e_.specialCode}, std::pair{"配当元コード", e_.codes.zfhaito},
              std::pair{"債権者コード", e_.codes.zfsai}}) {
            if (auto fault = textFault(QString::fromUtf8(label), text)) {
                return FinanceFile{{}, fault};
            }
        }
        const bool perRecord = kind_.mode == SlotMode::PerRecord;
        // The loops stop at the next slot or cell once an error is set, though a group under way
        // still finishes its lines.
        for (int s = 0; s < kSlotCount && !error_; ++s) {
            const Slot& slot = work_.slot(s);
            if (!slot.used) {
                continue;
            }
            if (perRecord) {
                personLines(slot);
                continue;
            }
            for (int c = 0; c < kCategoryCount && !error_; ++c) {
                for (int h = 0; h < kSideCount && !error_; ++h) {
                    const Cell& cell = slot.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(h)];
                    const bool anyDeduction =
                        cell.deductions[0].flag || cell.deductions[1].flag || cell.deductions[2].flag;
                    // A cell is written when it has pay, a deduction, or more than one department
                    // in its tally; a cell reached by one department with neither pay nor
                    // deduction writes nothing.
                    if (cell.payFlag || anyDeduction || cell.tally > 1) {
                        cellLines(s, slot, c, cell);
                    }
                }
            }
        }
        if (error_) {
            return FinanceFile{{}, error_};
        }
        return FinanceFile{lines_, std::nullopt};
    }

private:
    // Fields 0 to 13 of a line of the slot; the rest empty.
    void head(const Slot& slot, bool perRecord)
    {
        // Clearing every field first keeps the pay line's fields 15 to 19 out of the deduction
        // lines that reuse the array.
        fields_.fill(QString());
        fields_[0] = QStringLiteral("E1200");
        fields_[1] = today_().toString(QStringLiteral("yyyyMMdd"));
        // Every line of a group repeats the sequence the group raised; above 999 it grows past
        // three digits, as zeroPadded never cuts.
        fields_[2] = zeroPadded(sequence_, 3);
        fields_[3] = zeroPadded(e_.fiscalYear, 4);
        fields_[4] = QStringLiteral("0");
        fields_[5] = QStringLiteral("2");
        fields_[6] = zeroPadded(e_.orderDate, 8);
        fields_[7] = zeroPadded(e_.dueDate, 8);
        fields_[8] = QStringLiteral("1");
        fields_[9] = vek::trimBlanks(e_.codes.zfsai) + vek::departmentCode(slot.department);
        fields_[10] = zeroPadded(e_.account.floorInt(), 2);
        fields_[11] = perRecord ? QStringLiteral("0201") : QStringLiteral("0100");
        fields_[12] = title_;
        fields_[13] = padCut(e_.specialCode, 4);
    }

    void payFields(const Slot& slot)
    {
        fields_[14] = QStringLiteral("1");
        // Departments outside both ranges leave field 15 empty.
        if (slot.department >= 4000 && slot.department <= 4999) {
            fields_[15] = QStringLiteral("121");
        } else if (slot.department >= 5000 && slot.department <= 5999) {
            fields_[15] = QStringLiteral("131");
        }
        fields_[16] = QStringLiteral("0100");
        fields_[17] = QStringLiteral("0200");
        fields_[18] = padCut(e_.codes.zfhaito, 5);
    }

    void write() { lines_ << QStringList(fields_.begin(), fields_.end()).join(u','); }

    // A whole value with leading zeros to width digits; an error when it is
    // negative or does not fit. A fraction of a yen is rounded half up.
    QString number(Amount value, int width, const QString& who, const QString& what)
    {
        // An amount that overflowed while summing is reported as too wide rather than written.
        if (value.isOverflow()) {
            fail(QStringLiteral("%1の%2が%3桁に収まらないため、ファイルに書けません。").arg(who, what).arg(width));
            return {};
        }
        if (value < Amount()) {
            fail(QStringLiteral("%1の%2がマイナス（%3）になるため、ファイルに書けません。")
                     .arg(who, what, value.toString()));
            return {};
        }
        // Adding half the scale before the whole division rounds half up for the non-negative
        // values left here: 12.5 yen gives 13, 12.49 gives 12.
        const std::int64_t whole = (value.raw() + Amount::kScale / 2) / Amount::kScale;
        const QString text = zeroPadded(whole, width);
        // zeroPadded never cuts, so a longer text means more digits than width: at width 12,
        // 1000000000000 has 13 digits and is refused.
        if (text.size() > width) {
            fail(QStringLiteral("%1の%2が%3桁に収まらないため、ファイルに書けません。").arg(who, what).arg(width));
            return {};
        }
        return text;
    }

    void fail(const QString& reason)
    {
        // Only the first failure is kept, so the message names the first value that could not be
        // written.
        if (!error_) {
            error_ = stopText(reason);
        }
    }

    static QString blockName(int slot) { return QStringLiteral("ブロック %1 ").arg(slot); }
    static QString recordName(const Slot& slot)
    {
        return QStringLiteral("職員コード %1（所属 %2）")
            .arg(vek::staffCodeText(slot.staffCode.floorInt()), slot.departmentCode.trimmed());
    }

    void cellLines(int s, const Slot& slot, int category, const Cell& cell)
    {
        const QString who = blockName(s);
        // Bonus cells all sit in one category, so every bonus pay line carries the same name.
        const QString categoryName =
            kind_.rule == SumRule::Bonus ? QStringLiteral("期末勤勉") : QString::fromUtf8(kCategoryNames[category]);
        ++sequence_;
        head(slot, false);
        payFields(slot);
        fields_[19] = number(cell.amount, kAmountWidth, who, QStringLiteral("支給額（%1）").arg(categoryName));
        write();
        for (int k = 0; k < kDeductionKindCount; ++k) {
            const Deduction& d = cell.deductions[static_cast<std::size_t>(k)];
            // A deduction never flagged in this cell writes no line.
            if (!d.flag) {
                continue;
            }
            const QString what = QString::fromUtf8(kDeductionNames[k]);
            head(slot, false);
            fields_[14] = QStringLiteral("2");
            fields_[20] = deductionCode(kind_, static_cast<DeductionKind>(k), e_.codes);
            fields_[21] = number(d.amount, kAmountWidth, who, what + QStringLiteral("の控除額"));
            fields_[22] = number(d.count, kCountWidth, who, what + QStringLiteral("の件数"));
            fields_[23] = number(d.base, kAmountWidth, who, what + QStringLiteral("の課税対象額"));
            write();
        }
    }

    void personLines(const Slot& slot)
    {
        const QString who = recordName(slot);
        ++sequence_;
        head(slot, true);
        payFields(slot);
        fields_[19] = number(slot.person[MainPay].value, kAmountWidth, who, QStringLiteral("支給額"));
        write();
        for (int k = 0; k < kDeductionKindCount; ++k) {
            // The person values hold the three deductions in DeductionKind order from
            // PersonIncomeTax on, so k picks the matching one.
            const Person& p = slot.person[static_cast<std::size_t>(PersonIncomeTax + k)];
            if (!p.set) {
                continue;
            }
            const QString what = QString::fromUtf8(kDeductionNames[k]);
            const bool tax = k == IncomeTax;
            Amount base;
            // Only the income-tax line has a base, the sum of the person values from MainPay
            // through OtherPay, and a count of 1; the other deduction lines write 0 for both.
            if (tax) {
                for (int v = MainPay; v <= OtherPay; ++v) {
                    base += slot.person[static_cast<std::size_t>(v)].value;
                }
            }
            head(slot, true);
            fields_[14] = QStringLiteral("2");
            fields_[20] = deductionCode(kind_, static_cast<DeductionKind>(k), e_.codes);
            fields_[21] = number(p.value, kAmountWidth, who, what + QStringLiteral("の控除額"));
            fields_[22] = number(Amount::fromInt(tax ? 1 : 0), kCountWidth, who, what + QStringLiteral("の件数"));
            fields_[23] = number(base, kAmountWidth, who, what + QStringLiteral("の課税対象額"));
            write();
        }
    }

    const FinanceWork& work_;
    const ExportEntries& e_;
    const OutputKind& kind_;
    const Today& today_;
    std::int64_t sequence_;
    QString title_;
    std::array<QString, kFieldCount> fields_;
    QStringList lines_;
    std::optional<QString> error_;
};

} // namespace

FinanceFile buildFinanceFile(const FinanceWork& work, const ExportEntries& entries, const Today& today)
{
    // The builder holds references to its arguments, so it is made and used within this one call.
    return LineBuilder(work, entries, today).build();
}

} // namespace vek710
