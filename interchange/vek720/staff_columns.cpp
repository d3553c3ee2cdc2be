/*
 * Builds the fixed list of output columns, each with a title, a source field and a form. It maps
 * the window's output list entries onto those columns and records which columns are chosen. The
 * list has 27 single columns, then six columns for each appointment slot, then an adjustment
 * column, twelve resident tax months, and a municipality code. Output entries 0–26 map one to one
 * onto columns. Entries 27–32 each cover the same column in every slot, and entries 33–35 cover
 * the columns after the slots. ColumnChoice keeps a flag per column, and chosen() lists the set
 * flags in column order.
 */
#include "staff_columns.h"

#include "full_width_digits.h"

#include <vector>

namespace vek720 {
namespace {

std::vector<Column> makeCatalogue()
{
    using F = ColumnForm;
    // Several fields feed two columns, a code and its name (ZAIMU, SYOZOK), told apart only by
    // their form.
    std::vector<Column> c = {
        {QStringLiteral("職員コード"), QStringLiteral("SYOKCD"), F::StaffCode},
        {QStringLiteral("職員氏名（漢字）"), QStringLiteral("SIMKNJ"), F::AsStored},
        {QStringLiteral("職員氏名（半角カナ）"), QStringLiteral("SIMKNA"), F::AsStored},
        {QStringLiteral("財務コード"), QStringLiteral("ZAIMU"), F::Number},
        {QStringLiteral("財務名"), QStringLiteral("ZAIMU"), F::OfficeName},
        {QStringLiteral("所属コード"), QStringLiteral("SYOZOK"), F::AsStored},
        {QStringLiteral("所属名"), QStringLiteral("SYOZOK"), F::DepartmentName},
        {QStringLiteral("生年月日"), QStringLiteral("SEIYMD"), F::Date},
        {QStringLiteral("性別"), QStringLiteral("SEIBET"), F::Sex},
        {QStringLiteral("級区分"), QStringLiteral("KGOKYU"), F::AsStored},
        {QStringLiteral("号俸"), QStringLiteral("KGOGHO"), F::Number},
        {QStringLiteral("健康保険記号"), QStringLiteral("KKIGOU"), F::AsStored},
        {QStringLiteral("健康保険番号"), QStringLiteral("KBANGO"), F::InsuranceNo},
        {QStringLiteral("厚生年金基礎番号"), QStringLiteral("NBANGO"), F::AsStored},
        {QStringLiteral("標準報酬月額（単位千円）"), QStringLiteral("HYOJUN"), F::Number},
        {QStringLiteral("社会保険取得区分"), QStringLiteral("SSYUCD"), F::EntryState},
        {QStringLiteral("社会保険喪失区分"), QStringLiteral("SSOSCD"), F::ExitState},
        {QStringLiteral("社会保険加入期間［自］"), QStringLiteral("SKFYMD"), F::Date},
        {QStringLiteral("社会保険加入期間［至］"), QStringLiteral("SKEYMD"), F::Date},
        {QStringLiteral("社会保険資格喪失日"), QStringLiteral("SSOYMD"), F::Date},
        {QStringLiteral("雇用保険番号"), QStringLiteral("KOYBAN"), F::AsStored},
        {QStringLiteral("雇用保険資格取得区分"), QStringLiteral("KSYUCD"), F::EntryState},
        {QStringLiteral("雇用保険資格喪失区分"), QStringLiteral("KSOSCD"), F::ExitState},
        {QStringLiteral("雇用保険加入期間［自］"), QStringLiteral("KNFYMD"), F::Date},
        {QStringLiteral("雇用保険加入期間［至］"), QStringLiteral("KNEYMD"), F::Date},
        {QStringLiteral("雇用保険資格喪失日"), QStringLiteral("KSOYMD"), F::Date},
        {QStringLiteral("介護保険区分"), QStringLiteral("KAIKBN"), F::Care},
    };
    // Slot 1's titles have no suffix and later slots append fullWidthDigits(k). Field names get a
    // two-digit suffix, so slot 1 gives HATJIU_01 and slot 2 gives HATJIU_02. The six columns are
    // pushed in a fixed order, which outputEntryColumns relies on when it steps by 6.
    for (int k = 1; k <= kAppointmentSlots; ++k) {
        const QString suffix = k == 1 ? QString() : vek::fullWidthDigits(k);
        const QString nn = QStringLiteral("_%1").arg(k, 2, 10, QLatin1Char('0'));
        c.push_back({QStringLiteral("発令事由コード") + suffix, QStringLiteral("HATJIU") + nn, F::Number});
        c.push_back({QStringLiteral("発令事由名") + suffix, QStringLiteral("HATJIU") + nn, F::ReasonName});
        c.push_back({QStringLiteral("発令期間［自］") + suffix, QStringLiteral("HAFYMD") + nn, F::Date});
        c.push_back({QStringLiteral("発令期間［至］") + suffix, QStringLiteral("HAEYMD") + nn, F::Date});
        c.push_back({QStringLiteral("発令所属コード") + suffix, QStringLiteral("HATSYO") + nn, F::AsStored});
        c.push_back({QStringLiteral("発令所属名") + suffix, QStringLiteral("HATSYO") + nn, F::DepartmentName});
    }
    c.push_back({QStringLiteral("調整数"), QStringLiteral("CHOKBN"), F::Adjustment});
    // The resident tax year runs from June to May.
    for (int month : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}) {
        c.push_back({QStringLiteral("住民税") + vek::fullWidthDigits(month) + QStringLiteral("月"),
                     QStringLiteral("MINZEI_%1").arg(month, 2, 10, QLatin1Char('0')), F::Number});
    }
    c.push_back({QStringLiteral("市町村コード"), QStringLiteral("KENSHICD"), F::Number});
    return c;
}

const std::vector<Column>& catalogue()
{
    // The list is built once, on first use, and shared after that.
    static const std::vector<Column> columns = makeCatalogue();
    return columns;
}

} // namespace

const Column& column(int index)
{
    // at() throws on an index outside the list, while prfTitleGet and isChosen check the range
    // themselves.
    return catalogue().at(static_cast<std::size_t>(index));
}

QString prfTitleGet(int index)
{
    return index >= 0 && index < kColumnCount ? column(index).title : QString();
}

QStringList sourceFields()
{
    // The name columns share their field with a code column, so each field is listed once, in
    // first-seen order.
    QStringList fields;
    for (int c = 0; c < kColumnCount; ++c) {
        if (!fields.contains(column(c).field)) {
            fields << column(c).field;
        }
    }
    return fields;
}

QString outputEntryText(int entry)
{
    // Entries 0–32 take the title of the column with the same index, which for 27–32 is the first
    // slot's title without a suffix. Entry 34 stands for all twelve months, so it gets a shared
    // title.
    if (entry >= 0 && entry <= 32) {
        return prfTitleGet(entry);
    }
    switch (entry) {
    case 33:
        return prfTitleGet(75);
    case 34:
        return QStringLiteral("住民税");
    case 35:
        return prfTitleGet(88);
    default:
        return {};
    }
}

QList<int> outputEntryColumns(int entry)
{
    QList<int> columns;
    // The first 27 columns are indices 0–26, so entry 27 is slot 1's first appointment column. For
    // example, entry 29 covers columns 29, 35, 41 and so on, one per slot.
    if (entry >= 0 && entry <= 26) {
        columns << entry;
    } else if (entry >= 27 && entry <= 32) {
        for (int k = 0; k < kAppointmentSlots; ++k) {
            columns << entry + 6 * k;
        }
    } else if (entry == 33) {
        columns << 75;
    } else if (entry == 34) {
        for (int c = 76; c <= 87; ++c) {
            columns << c;
        }
    } else if (entry == 35) {
        columns << 88;
    }
    return columns;
}

void ColumnChoice::prsOutFlgSet(int entry, bool flag)
{
    // An entry outside 0–35 maps to no columns and changes nothing.
    for (int c : outputEntryColumns(entry)) {
        flags_[static_cast<std::size_t>(c)] = flag;
    }
}

bool ColumnChoice::isChosen(int column) const
{
    return column >= 0 && column < kColumnCount && flags_[static_cast<std::size_t>(column)];
}

QList<int> ColumnChoice::chosen() const
{
    QList<int> result;
    for (int c = 0; c < kColumnCount; ++c) {
        if (flags_[static_cast<std::size_t>(c)]) {
            result << c;
        }
    }
    return result;
}

ColumnChoice ColumnChoice::all()
{
    ColumnChoice choice;
    // all() is used by the grid when a row arrives before any header, and then every column is
    // set.
    choice.flags_.fill(true);
    return choice;
}

} // namespace vek720
