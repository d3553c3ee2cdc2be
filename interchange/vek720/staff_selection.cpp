/*
 * Checks the screen's staff ranges and turns them into the selection and sort texts of the
 * database component. prfInpChek walks the ranges in screen order and stops at the first failure,
 * naming the field that gets the focus. prfWhereMake builds a criteria text from fixed pieces, and
 * the values it appends to params fill the pieces' "?" marks in order. prfOrderMake joins sort
 * field names. The department code helpers shape and test the text of a department field.
 */
#include "staff_selection.h"

#include "department_code.h"

#include <QStringList>

namespace vek720 {

using vek::Amount;
using vek::DbValue;

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty text counts as not all digits, so a slice shorter than expected fails too.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return !text.isEmpty();
}

struct DateRangeTexts {
    RangeField fromField;
    RangeField toField;
    const char* fromMissing;
    const char* toMissing;
    const char* fromNoDate;
    const char* toNoDate;
    const char* order;
};

// An empty range passes first. A missing end is reported before a -1 end, and the from end before
// the to end; only then are the dates compared. Example: from 0 and to 20010401 give the
// from-missing text, while from -1 and to 0 give the to-missing text.
std::optional<RangeFailure> checkDates(const DateRange& range, const DateRangeTexts& t)
{
    if (range.isEmpty()) {
        return std::nullopt;
    }
    const Amount noDate = Amount::fromInt(-1);
    if (range.from.isZero()) {
        return RangeFailure{t.fromField, QString::fromUtf8(t.fromMissing)};
    }
    if (range.to.isZero()) {
        return RangeFailure{t.toField, QString::fromUtf8(t.toMissing)};
    }
    if (range.from == noDate) {
        return RangeFailure{t.fromField, QString::fromUtf8(t.fromNoDate)};
    }
    if (range.to == noDate) {
        return RangeFailure{t.toField, QString::fromUtf8(t.toNoDate)};
    }
    if (range.from > range.to) {
        return RangeFailure{t.fromField, QString::fromUtf8(t.order)};
    }
    return std::nullopt;
}

// Only a range with both ends set adds a piece; a half-filled range is left to prfInpChek to
// reject.
bool bothDates(const DateRange& range)
{
    return !range.from.isZero() && !range.to.isZero();
}

} // namespace

std::optional<RangeFailure> prfInpChek(const StaffRanges& r, bool anyOutputChosen)
{
    // The range counts as entered when either end is non-zero; both ends and their order are then
    // required.
    if (!r.staffFrom.isZero() || !r.staffTo.isZero()) {
        if (r.staffFrom.isZero()) {
            return RangeFailure{RangeField::StaffFrom, QStringLiteral("開始職員コードが入力されていません。")};
        }
        if (r.staffTo.isZero()) {
            return RangeFailure{RangeField::StaffTo, QStringLiteral("終了職員コードが入力されていません。")};
        }
        if (r.staffFrom > r.staffTo) {
            return RangeFailure{RangeField::StaffFrom,
                                QStringLiteral("開始職員コードが終了職員コードより後の職員コードになっています。")};
        }
    }
    // With neither job end chosen, the job range passes unchecked.
    if (r.jobFrom || r.jobTo) {
        if (!r.jobFrom) {
            return RangeFailure{RangeField::JobFrom, QStringLiteral("開始職種が選択されていません。")};
        }
        if (!r.jobTo) {
            return RangeFailure{RangeField::JobTo, QStringLiteral("終了職種が選択されていません。")};
        }
        if (*r.jobTo < *r.jobFrom) {
            return RangeFailure{RangeField::JobFrom, QStringLiteral("開始職種が終了職種より後の職種になっています。")};
        }
    }
    if (!r.departmentFrom.isEmpty() || !r.departmentTo.isEmpty()) {
        if (r.departmentFrom.isEmpty()) {
            return RangeFailure{RangeField::DepartmentFrom, QStringLiteral("開始所属コードが入力されていません。")};
        }
        if (r.departmentTo.isEmpty()) {
            return RangeFailure{RangeField::DepartmentTo, QStringLiteral("終了所属コードが入力されていません。")};
        }
        // Emptiness is reported before form, and form before order, so the focus lands on the
        // first thing still wrong.
        if (!r.departmentFromValid) {
            return RangeFailure{RangeField::DepartmentFrom, QStringLiteral("所属コードの形式が正しくありません。")};
        }
        if (!r.departmentToValid) {
            return RangeFailure{RangeField::DepartmentTo, QStringLiteral("終了所属コードの形式が正しくありません。")};
        }
        // Compared as text and case-sensitively: E4012 before E5000 passes, and E5000 before E4012
        // fails.
        if (QString::compare(r.departmentFrom, r.departmentTo, Qt::CaseSensitive) > 0) {
            return RangeFailure{RangeField::DepartmentFrom,
                                QStringLiteral("開始所属コードが終了所属コードより後所属コードになっています。")};
        }
    }
    const DateRangeTexts birth{RangeField::BirthFrom,
                               RangeField::BirthTo,
                               "開始生年月日が入力されていません。",
                               "終了生年月日が入力されていません。",
                               "入力された開始生年月日が暦上日ではありません。",
                               "入力された終了生年月日が暦上日ではありません。",
                               "開始生年月日が終了生年月日より後の日付になっています。"};
    const DateRangeTexts social{RangeField::SocialFrom,
                                RangeField::SocialTo,
                                "開始社会保険加入期間が入力されていません。",
                                "終了社会保険加入期間が入力されていません。",
                                "入力された開始社会保険加入期間が暦上日ではありません。",
                                "入力された終了社会保険加入期間が暦上日ではありません。",
                                "開始社会保険加入期間が終了社会保険加入期間より後の日付になっています。"};
    const DateRangeTexts employment{RangeField::EmploymentFrom,
                                    RangeField::EmploymentTo,
                                    "開始雇用保険加入期間が入力されていません。",
                                    "終了雇用保険加入期間が入力されていません。",
                                    "入力された開始雇用保険加入期間が暦上日ではありません。",
                                    "入力された終了雇用保険加入期間が暦上日ではありません。",
                                    "開始雇用保険加入期間が終了雇用保険加入期間より後の日付になっています。"};
    const DateRangeTexts appointment{RangeField::AppointmentFrom,
                                     RangeField::AppointmentTo,
                                     "開始発令期間が入力されていません。",
                                     "終了発令期間が入力されていません。",
                                     "入力された開始発令期間が暦上日ではありません。",
                                     "入力された終了発令期間が暦上日ではありません。",
                                     "開始発令期間が終了発令期間より後の日付になっています。"};
    // Each date range runs the shared check with its own field pair and texts, and the first
    // failing range ends all checks.
    for (const auto& [range, texts] :
         {std::pair{&r.birth, &birth}, std::pair{&r.social, &social}, std::pair{&r.employment, &employment},
          std::pair{&r.appointment, &appointment}}) {
        if (auto failure = checkDates(*range, *texts)) {
            return failure;
        }
    }
    // The output list is checked only after every range has passed.
    if (!anyOutputChosen) {
        return RangeFailure{RangeField::OutputList, QStringLiteral("出力対象が選択されていません。")};
    }
    return std::nullopt;
}

QString departmentFieldText(const QString& text)
{
    // The typed-code conversion wins whenever it changes the text. The lower-case letter rule is
    // tried only when that conversion left the text as it was; e4012 then becomes E4012.
    const QString withLetter = vek::departmentCodeFromTyped(text);
    if (withLetter != text) {
        return withLetter;
    }
    if (text.size() == 5 && text.front() == u'e') {
        return u'E' + text.mid(1);
    }
    return text;
}

bool isDepartmentCodeValid(const QString& text)
{
    // Example: E4712 passes. E4812 fails on its third character, e4712 fails on the prefix, and
    // E471 fails on the length.
    if (text.size() != 5 || !(text.startsWith(QLatin1String("E4")) || text.startsWith(QLatin1String("E5")))) {
        return false;
    }
    return text[2] >= u'0' && text[2] <= u'7' && allDigits(QStringView(text).mid(3, 2));
}

StaffSelection prfWhereMake(const StaffRanges& r)
{
    StaffSelection s;
    QStringList pieces;
    pieces << QStringLiteral("( SYOKCD >= ? AND SYOKCD <= ? )");
    // The staff code piece is always present. With no start and an end of zero or less, it binds 0
    // and 9999999, so no staff code limit applies.
    if (r.staffFrom.isZero() && r.staffTo <= Amount()) {
        s.params << DbValue::integer(0) << DbValue::integer(9999999);
    } else {
        s.params << DbValue::number(r.staffFrom) << DbValue::number(r.staffTo);
    }
    // Values are appended in the same order as the pieces' "?" marks. A piece added without its
    // two values would shift every later value.
    if (r.jobFrom && r.jobTo) {
        pieces << QStringLiteral("( SYOSYU >= ? AND SYOSYU <= ? )");
        s.params << DbValue::integer(*r.jobFrom) << DbValue::integer(*r.jobTo);
    }
    if (!r.departmentFrom.isEmpty() && !r.departmentTo.isEmpty()) {
        pieces << QStringLiteral("( SYOZOK >= ? AND SYOZOK <= ? )");
        s.params << DbValue::text(r.departmentFrom) << DbValue::text(r.departmentTo);
    }
    if (bothDates(r.birth)) {
        pieces << QStringLiteral("( SEIYMD >= ? AND SEIYMD <= ? )");
        s.params << DbValue::number(r.birth.from) << DbValue::number(r.birth.to);
    }
    if (bothDates(r.social)) {
        // The first field must be on or after the range start, and the second on or before the
        // range end.
        pieces << QStringLiteral("( SKEYMD >= ? AND SKFYMD <= ? )");
        s.params << DbValue::number(r.social.from) << DbValue::number(r.social.to);
    }
    if (bothDates(r.employment)) {
        pieces << QStringLiteral("( KNEYMD >= ? AND KNFYMD <= ? )");
        s.params << DbValue::number(r.employment.from) << DbValue::number(r.employment.to);
    }
    if (bothDates(r.appointment)) {
        QStringList slotTests;
        // Eight slot tests, HAEYMD_01 to HAEYMD_08, are joined with OR. Each binds its own copy of
        // the two dates, so this range adds sixteen values.
        for (int k = 1; k <= 8; ++k) {
            slotTests << QStringLiteral("( HAEYMD_%1 >= ? AND HAFYMD_%1 <= ? )").arg(k, 2, 10, QLatin1Char('0'));
            s.params << DbValue::number(r.appointment.from) << DbValue::number(r.appointment.to);
        }
        pieces << QStringLiteral("( ") + slotTests.join(QLatin1String(" OR ")) + QStringLiteral(" )");
    }
    // With only the staff code piece, the criteria is that piece alone.
    s.criteria = pieces.join(QLatin1String(" AND "));
    return s;
}

QString sortKeyText(int key)
{
    static const char* const texts[] = {"1:職員コード", "2:氏名(カナ)", "3:職種コード", "4:所属コード", "5:生年月日"};
    // Keys outside 1 to 5 give an empty text instead of indexing past the table.
    return key >= 1 && key <= kSortKeyCount ? QString::fromUtf8(texts[key - 1]) : QString();
}

QString sortField(int key)
{
    static const char* const fields[] = {"SYOKCD", "SIMKNA", "SYOSYU", "SYOZOK", "SEIYMD"};
    return key >= 1 && key <= kSortKeyCount ? QString::fromLatin1(fields[key - 1]) : QString();
}

QString prfOrderMake(const QList<std::optional<int>>& keys)
{
    QStringList fields;
    for (const std::optional<int>& key : keys) {
        // Reading stops at the first missing or unknown key, so later keys are ignored. Keys 2, 1,
        // none, 3 give "SIMKNA , SYOKCD", and an empty list gives an empty text.
        if (!key || sortField(*key).isEmpty()) {
            break;
        }
        fields << sortField(*key);
    }
    return fields.join(QLatin1String(" , "));
}

} // namespace vek720
