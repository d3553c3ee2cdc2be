// The column catalogue, the output list entries, the text forms of the columns,
// the date styles and the header and data lines.

#include "staff_columns.h"
#include "staff_texts.h"

#include "module_state.h"
#include "name_table.h"

#include <QHash>

#include <gtest/gtest.h>

namespace vek720 {
namespace {

using vek::Amount;
using vek::DbValue;

// Lets the cases give Amounts as bare integers.
Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// The era rows of the name table as the delivered data has them, in a fresh
// module state for the test's life.
struct DeliveredEras {
    // Members are built before the constructor body runs, so the fresh module state exists first
    // and the era rows below land in it.
    DeliveredEras()
    {
        vek::NameTableState& s = vek::nameTable();
        // Index 0 is an empty entry; eras follow in start order, each with a letter code, a padded
        // kanji name and a start date. Style 3 output shows that the padding is dropped.
        s.gNenKB = {QString(), QStringLiteral("S"), QStringLiteral("H"), QStringLiteral("R")};
        s.gNenKJ = {QString(), QStringLiteral("昭和    "), QStringLiteral("平成    "), QStringLiteral("令和    ")};
        s.gNenST = {Amount(), n(19261225), n(19890108), n(20190501)};
    }
    vek::ScopedModuleState fresh;
};

// Appointment slots repeat every six columns from 27, so slot 8's HAFYMD is column 27 + 6 × 7 + 2
// = 71. The resident tax columns 76 to 87 run from June to May. Column numbers outside the
// catalogue give an empty title.
TEST(StaffColumns, CatalogueTitlesAndSources)
{
    struct Case {
        int column;
        const char* title;
        const char* field;
    };
    const Case cases[] = {
        {0, "職員コード", "SYOKCD"},
        {1, "職員氏名（漢字）", "SIMKNJ"},
        {2, "職員氏名（半角カナ）", "SIMKNA"},
        {4, "財務名", "ZAIMU"},
        {6, "所属名", "SYOZOK"},
        {14, "標準報酬月額（単位千円）", "HYOJUN"},
        {19, "社会保険資格喪失日", "SSOYMD"},
        {26, "介護保険区分", "KAIKBN"},
        {27, "発令事由コード", "HATJIU_01"},
        {32, "発令所属名", "HATSYO_01"},
        {33, "発令事由コード２", "HATJIU_02"},
        {71, "発令期間［自］８", "HAFYMD_08"},
        {74, "発令所属名８", "HATSYO_08"},
        {75, "調整数", "CHOKBN"},
        {76, "住民税６月", "MINZEI_06"},
        {80, "住民税１０月", "MINZEI_10"},
        {82, "住民税１２月", "MINZEI_12"},
        {83, "住民税１月", "MINZEI_01"},
        {87, "住民税５月", "MINZEI_05"},
        {88, "市町村コード", "KENSHICD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(prfTitleGet(c.column), QString::fromUtf8(c.title));
        EXPECT_EQ(column(c.column).field, QString::fromLatin1(c.field));
    }
    EXPECT_EQ(prfTitleGet(89), QString());
    EXPECT_EQ(prfTitleGet(-1), QString());
}

// Entries 0 to 26 stand for one column each, and entries 27 to 32 each stand for one slot field
// across all eight slots. The later entries therefore skip past column 74: entry 33 is column 75,
// entry 34 covers columns 76 to 87, and entry 35 is column 88.
TEST(StaffColumns, OutputEntriesStandForTheirColumns)
{
    EXPECT_EQ(outputEntryText(0), QStringLiteral("職員コード"));
    EXPECT_EQ(outputEntryText(26), QStringLiteral("介護保険区分"));
    EXPECT_EQ(outputEntryText(27), QStringLiteral("発令事由コード"));
    EXPECT_EQ(outputEntryText(32), QStringLiteral("発令所属名"));
    EXPECT_EQ(outputEntryText(33), QStringLiteral("調整数"));
    EXPECT_EQ(outputEntryText(34), QStringLiteral("住民税"));
    EXPECT_EQ(outputEntryText(35), QStringLiteral("市町村コード"));
    EXPECT_EQ(outputEntryColumns(5), QList<int>{5});
    EXPECT_EQ(outputEntryColumns(28), (QList<int>{28, 34, 40, 46, 52, 58, 64, 70}));
    EXPECT_EQ(outputEntryColumns(33), QList<int>{75});
    EXPECT_EQ(outputEntryColumns(35), QList<int>{88});

    // Every column belongs to exactly one entry.
    QList<int> all;
    // Sorting the union of all entries and matching it against 0 to kColumnCount - 1 shows that no
    // column is missing and none is repeated.
    for (int e = 0; e < kOutputEntryCount; ++e) {
        all << outputEntryColumns(e);
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) {
        EXPECT_EQ(all[c], c);
    }
}

// prsOutFlgSet takes an entry index, and titleLine joins the titles of its columns with commas.
TEST(StaffColumns, HeaderLineOfTheChosenColumns)
{
    ColumnChoice only;
    only.prsOutFlgSet(0, true);
    EXPECT_EQ(titleLine(only), QStringLiteral("職員コード"));

    ColumnChoice tax;
    tax.prsOutFlgSet(34, true);
    EXPECT_EQ(titleLine(tax),
              QStringLiteral("住民税６月,住民税７月,住民税８月,住民税９月,住民税１０月,住民税１１月,"
                             "住民税１２月,住民税１月,住民税２月,住民税３月,住民税４月,住民税５月"));

    ColumnChoice names;
    // Entry 32 is set before entry 6, yet the department title comes first, so titles follow
    // column order rather than the order the flags were set.
    names.prsOutFlgSet(32, true);
    names.prsOutFlgSet(6, true);
    EXPECT_EQ(titleLine(names),
              QStringLiteral("所属名,発令所属名,発令所属名２,発令所属名３,発令所属名４,発令所属名５,"
                             "発令所属名６,発令所属名７,発令所属名８"));
    names.prsOutFlgSet(32, false);
    EXPECT_EQ(titleLine(names), QStringLiteral("所属名"));
    // all() chooses every entry, so every column is chosen.
    EXPECT_EQ(ColumnChoice::all().chosen().size(), kColumnCount);
}

TEST(StaffTexts, CodeForms)
{
    struct Case {
        QString (*form)(Amount);
        std::int64_t value;
        const char* expected;
    };
    // Insurance numbers are zero-padded to five digits, and longer ones are shown whole. Codes
    // outside a form's known values show a question mark, except the entry state, which shows its
    // last text for any value from 2 up. Plain numbers keep their sign.
    const Case cases[] = {
        {insuranceNumberText, 123, "00123"},
        {insuranceNumberText, 1234567, "1234567"},
        {sexText, 1, "男性"},
        {sexText, 2, "女性"},
        {sexText, 0, "？"},
        {sexText, 3, "？"},
        {entryStateText, 0, "無し"},
        {entryStateText, 1, "取得"},
        {entryStateText, 2, "済み"},
        {entryStateText, 9, "済み"},
        {exitStateText, 0, "無し"},
        {exitStateText, 1, "喪失"},
        {exitStateText, 2, "済み"},
        {careText, 0, "無し"},
        {careText, 1, "有り"},
        {careText, 2, "？"},
        {adjustmentText, 0, "無し"},
        {adjustmentText, 2, "有り"},
        {adjustmentText, 1, "？"},
        {numberText, 12300, "12300"},
        {numberText, 0, "0"},
        {numberText, -5000, "-5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.form(n(c.value)), QString::fromUtf8(c.expected));
    }
    // fromRaw(5000) shows as 0.5, so a raw value counts ten-thousandths.
    EXPECT_EQ(numberText(Amount::fromRaw(5000)), QStringLiteral("0.5"));
}

TEST(StaffTexts, DateStyles)
{
    const DeliveredEras eras;
    struct Case {
        std::int64_t date;
        int style;
        const char* expected;
    };
    // Style 1 is western with space-padded month and day, 2 is slashes with zero padding, 3 is era
    // kanji with a space-padded year, and 4 is era letter with a two-digit year. For 20261231 in
    // the era starting 20190501, the year is 2026 − 2019 + 1 = 8. A date of 19890107 is still the
    // earlier era's year 64.
    const Case cases[] = {
        {20010401, 1, "2001年 4月 1日"},
        {20010401, 2, "2001/04/01"},
        {20010401, 3, "平成13年 4月 1日"},
        {20010401, 4, "H13/04/01"},
        {20261231, 1, "2026年12月31日"},
        {20261231, 2, "2026/12/31"},
        {20261231, 3, "令和 8年12月31日"},
        {20261231, 4, "R08/12/31"},
        {19890107, 3, "昭和64年 1月 7日"},
        {19890108, 4, "H01/01/08"},
        {20190501, 3, "令和 1年 5月 1日"},
        {19601010, 4, "S35/10/10"},
        // A stored number that is no calendar date: its digits in the style.
        {20230231, 1, "2023年 2月31日"},
        {20230231, 2, "2023/02/31"},
        {20230231, 3, "令和 5年 2月31日"},
        {20230231, 4, "R05/02/31"},
        {20231300, 2, "2023/13/00"},
        {99999999, 2, "9999/99/99"},
        {0, 1, ""},
        {0, 2, ""},
        {0, 3, ""},
        {0, 4, ""},
        {-1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date) + " style " + std::to_string(c.style));
        EXPECT_EQ(dateText(n(c.date), c.style), QString::fromUtf8(c.expected));
    }
    // Prefixes the style number and a colon to the sample date shown in that style.
    EXPECT_EQ(dateStyleItem(1, n(20270115)), QStringLiteral("1:2027年 1月15日"));
    EXPECT_EQ(dateStyleItem(4, n(20270115)), QStringLiteral("4:R09/01/15"));
}

// A record of field values (absent fields are null).
struct FakeRecord {
    QHash<QString, DbValue> fields;
    // Makes the record callable with a field name, the form columnValues reads field values in.
    DbValue operator()(const QString& field) const { return fields.value(field); }
};

// The name arrays are indexed from 0 while lookups count from 1. jobTypes[0] is job type 1,
// offices[8] is office 9 and reasons[1] is reason 2. Names are padded to 30 characters, and the
// column texts come out trimmed.
StaffNames someNames()
{
    StaffNames names;
    names.jobTypes[0] = QStringLiteral("講師").leftJustified(30);
    names.offices[8] = QStringLiteral("島しょ教育事務所").leftJustified(30);
    names.reasons[1] = QStringLiteral("育休代替").leftJustified(30);
    return names;
}

TEST(StaffTexts, ColumnValuesOfARecord)
{
    const DeliveredEras eras;
    FakeRecord r;
    r.fields = {
        {"SYOKCD", DbValue::integer(5)},
        {"SIMKNJ", DbValue::text(QStringLiteral("  見本　花子 "))},
        {"SIMKNA", DbValue::text(QStringLiteral("ﾐﾎﾝ,ﾊﾅｺ"))},
        {"ZAIMU", DbValue::integer(9)},
        {"SYOZOK", DbValue::text(QStringLiteral("E4001"))},
        {"SEIYMD", DbValue::integer(19800401)},
        {"SEIBET", DbValue::integer(2)},
        {"KBANGO", DbValue::integer(123)},
        {"HATJIU_01", DbValue::integer(2)},
        {"HATSYO_01", DbValue::text(QStringLiteral("E4999"))},
        {"HAFYMD_01", DbValue::integer(20260401)},
        {"HATJIU_02", DbValue::integer(11)},
        {"MINZEI_06", DbValue::integer(5100)},
        {"KENSHICD", DbValue::integer(27001)},
    };
    QStringList looked;
    // Records every department code asked for; only E4001 has a name, and each answer carries
    // status 0.
    auto department = [&looked](const QString& code) {
        looked << code;
        return code == QStringLiteral("E4001") ? DepartmentName{QStringLiteral("見本市立第一"), 0} : DepartmentName{};
    };
    // The last argument is the date style: birth date 19800401 comes out in style 2 as 1980/04/01.
    const ColumnValues v = columnValues(r, someNames(), department, 2);
    ASSERT_EQ(v.status, 0);
    // Column 6 and the eight slots are looked up on every record.
    EXPECT_EQ(looked.size(), 9);
    // The code is zero-padded to seven digits. Surrounding spaces are trimmed while the inner
    // full-width space stays. Null numbers show 0 and null dates stay empty. Slot 1's department
    // E4999 has no name, so column 32 is empty while column 31 keeps the code. Reason 11 has no
    // name, so column 34 is empty.
    const std::pair<int, const char*> expected[] = {
        {0, "0000005"}, {1, "見本　花子"},   {2, "ﾐﾎﾝ,ﾊﾅｺ"},     {3, "9"},     {4, "島しょ教育事務所"},
        {5, "E4001"},   {6, "見本市立第一"}, {7, "1980/04/01"},  {8, "女性"},  {9, ""},
        {10, "0"},      {12, "00123"},       {15, "無し"},       {17, ""},     {26, "無し"},
        {27, "2"},      {28, "育休代替"},    {29, "2026/04/01"}, {30, ""},     {31, "E4999"},
        {32, ""},       {33, "11"},          {34, ""},           {75, "無し"}, {76, "5100"},
        {77, "0"},      {88, "27001"},
    };
    for (const auto& [c, text] : expected) {
        SCOPED_TRACE(c);
        EXPECT_EQ(v.texts[c], QString::fromUtf8(text));
    }

    // No quoting: the comma of the kana name becomes a separator.
    ColumnChoice choice;
    choice.prsOutFlgSet(0, true);
    choice.prsOutFlgSet(2, true);
    choice.prsOutFlgSet(3, true);
    choice.prsOutFlgSet(4, true);
    // dataLine joins the chosen texts with commas and no quoting, so the kana name's comma yields
    // one more field.
    EXPECT_EQ(dataLine(v.texts, choice), QStringLiteral("0000005,ﾐﾎﾝ,ﾊﾅｺ,9,島しょ教育事務所"));
    ColumnChoice code;
    code.prsOutFlgSet(0, true);
    EXPECT_EQ(dataLine(v.texts, code), QStringLiteral("0000005"));
}

TEST(StaffTexts, NullsAndNumbersOutsideTheLists)
{
    const DeliveredEras eras;
    FakeRecord empty;
    // A record without fields: the code becomes 0000000, a null sex shows a question mark, and a
    // null birth date stays empty.
    const ColumnValues v = columnValues(
        empty, someNames(), [](const QString&) { return DepartmentName{}; }, 1);
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(v.texts[0], QStringLiteral("0000000"));
    EXPECT_EQ(v.texts[1], QString());
    EXPECT_EQ(v.texts[3], QStringLiteral("0"));
    EXPECT_EQ(v.texts[4], QString()); // finance office 0 has no name
    EXPECT_EQ(v.texts[8], QStringLiteral("？"));
    EXPECT_EQ(v.texts[7], QString());

    const StaffNames names = someNames();
    // Lookups past the filled names, or below 1, give empty text.
    EXPECT_EQ(names.jobTypeName(1), QStringLiteral("講師").leftJustified(30));
    EXPECT_EQ(names.jobTypeName(11), QString());
    EXPECT_EQ(names.officeName(10), QString());
    EXPECT_EQ(names.reasonName(9), QString());
    EXPECT_EQ(names.reasonName(-1), QString());
}

TEST(StaffTexts, DepartmentNamesAreCutAndFailuresStop)
{
    // Names are cut to their first five characters; shorter names are kept whole.
    EXPECT_EQ(shortDepartmentName(QStringLiteral("見本市立第一小学校")), QStringLiteral("見本市立第"));
    EXPECT_EQ(shortDepartmentName(QStringLiteral("分校")), QStringLiteral("分校"));
    FakeRecord r;
    const ColumnValues v = columnValues(
        r, someNames(),
        [](const QString&) {
            return DepartmentName{{}, -3};
        },
        1);
    // A nonzero status from the department lookup comes back as the result's status.
    EXPECT_EQ(v.status, -3);
}

} // namespace
} // namespace vek720
