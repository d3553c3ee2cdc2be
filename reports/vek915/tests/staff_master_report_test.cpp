#include "staff_master_report.h"

#include "staff_choices.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "db_access.h"
#include "golden_file.h"
#include "module_state.h"
#include "name_table.h"
#include "sample_fixture.h"
#include "staff_code.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}

namespace vek915 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::testing::DbFixture;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// A TE line of the print file cut into its place and text.
struct Te {
    int x10 = 0; // tenths
    int y10 = 0;
    QString size; // horizontal and vertical size, "100100"
    QString text;
};
std::vector<Te> teLines(const QStringList& lines, int fromLine = 0, int toLine = -1)
{
    std::vector<Te> result;
    for (int i = fromLine; i < (toLine < 0 ? lines.size() : toLine); ++i) {
        const QString& l = lines[i];
        if (l.startsWith(u"TE ")) {
            result.push_back({l.mid(3, 4).toInt(), l.mid(7, 4).toInt(), l.mid(13, 6), l.mid(19)});
        }
    }
    return result;
}

// The staff codes of the blocks printed, in print order (the first text of a block's first row, x 16).
QStringList printedCodes(const QStringList& lines)
{
    QStringList codes;
    for (const Te& te : teLines(lines)) {
        if (te.x10 == 160 && te.text != QStringLiteral("職員CD")) {
            codes.append(te.text);
        }
    }
    return codes;
}

class StaffListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        vek::paths::setProgramDir(out.path());
    }
    void TearDown() override { vek::paths::setProgramDir(QString()); }

    void sql(const QString& text) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), text)) << text.toStdString(); }

    // Opens the tables as the window holds them, reads the management record and
    // the names, and runs the list from start to end; the lines of OVL.TMP.
    QStringList print(StaffOrder order, const QString& start, const QString& end, int monthIndex = 7,
                      vek::ReportRun* result = nullptr)
    {
        vek::clsDbAccess db;
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        EXPECT_EQ(db.DAO_DBOpen(), 0);
        vek::clsTbAccess staff;
        staff.setTBDatabase(db.DBDatabase());
        staff.setTBNameString(QStringLiteral("SKSYOKU"));
        EXPECT_GT(staff.DAO_TableOpen(QString(), staffOrderText(order)), 0);
        vek::clsTbAccess departments;
        departments.setTBDatabase(db.DBDatabase());
        departments.setTBNameString(QStringLiteral("SKSYOZK"));
        EXPECT_GE(departments.DAO_TableOpen(QString(), QStringLiteral("SYOZOK")), 0);

        ListInput input;
        const KanriRead kanri = prsReadKanri(db);
        EXPECT_TRUE(kanri.found);
        input.kanri = kanri.record;
        EXPECT_FALSE(vek::prsNameLoad(3).has_value());
        for (int i = 1; i <= 8; ++i) {
            input.reasonAbbrev[static_cast<std::size_t>(i)] =
                vek::nameTable().gNameTbl[static_cast<std::size_t>(i - 1)].left(3);
        }
        EXPECT_FALSE(vek::prsNameLoad(4).has_value());
        input.deductionIndex = monthIndex;
        input.today = n(20270115);
        const vek::ReportRun r = prsListPrint(staff, departments, input, start, end);
        if (result) {
            *result = r;
        }
        return vek::readCp932Lines(ovlPath()).lines;
    }

    QList<StaffChoice> choices(StaffOrder order)
    {
        vek::testing::OpenedTable staff(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"));
        EXPECT_EQ(staff.table().DAO_TableOpen(QString(), staffOrderText(order)) > 0, true);
        QList<StaffChoice> list;
        EXPECT_EQ(readStaffChoices(staff.table(), order, list), 0);
        return list;
    }

    QString ovlPath() const { return out.filePath(QStringLiteral("OVL.TMP")); }
    QString firstCode() const { return vek::staffCodeText(data.facts().firstStaffCode); }
    QString lastCode() const
    {
        return vek::staffCodeText(data.facts().firstStaffCode
                                  + (data.options().staffCount - 1) * data.facts().staffCodeStep);
    }

    vek::testing::SampleFixture data;
    QTemporaryDir out;
    vek::ScopedModuleState state;
};

TEST(StaffListTexts, ColumnTexts)
{
    vek::ManagementRecord kanri;
    using K = vek::KanriField;
    kanri.values[static_cast<std::size_t>(K::Nitan01)] = n(8100);
    kanri.values[static_cast<std::size_t>(K::Nitan02)] = n(8500);
    kanri.values[static_cast<std::size_t>(K::Nitan03)] = n(12345);
    kanri.values[static_cast<std::size_t>(K::Nitan04)] = n(9000);
    struct Grade {
        const char* grade;
        int step;
        const char* text;
    };
    for (const Grade& g : {Grade{"N", 2, " 8500"}, Grade{"N", 1, " 8100"}, Grade{"N", 4, " 9000"},
                           Grade{"3", 7, " 3-07"}, Grade{"2", 60, " 2-60"},
                           // No unit price outside steps 1 to 4: the ordinary grade form.
                           Grade{"N", 0, " N-00"}, Grade{"N", 5, " N-05"}}) {
        EXPECT_EQ(gradeText(QString::fromLatin1(g.grade), n(g.step), kanri), QString::fromLatin1(g.text))
            << g.grade << g.step;
    }

    EXPECT_EQ(standardPayText(n(0)), QString());
    EXPECT_EQ(standardPayText(n(98)), QStringLiteral(" 98千"));
    EXPECT_EQ(standardPayText(n(1250)), QStringLiteral("1250千"));

    EXPECT_EQ(residentTaxText(n(12345)), QStringLiteral(" 12,345"));
    EXPECT_EQ(residentTaxText(n(0)), QStringLiteral("      0"));
    EXPECT_EQ(residentTaxText(n(12345678)), QStringLiteral("12,345,678")); // never cut

    vek::ScopedModuleState state;
    EXPECT_EQ(prfDateText(n(0)), QStringLiteral(" 00.00.00"));
}

TEST(StaffListTexts, DeductionMonth)
{
    struct Case {
        int month;
        int index;
        const char* field;
    };
    for (const Case& c : {Case{6, 0, "MINZEI_06"}, Case{12, 6, "MINZEI_12"}, Case{1, 7, "MINZEI_01"},
                          Case{4, 10, "MINZEI_04"}, Case{5, 11, "MINZEI_05"}, Case{0, 6, "MINZEI_12"}}) {
        EXPECT_EQ(deductionMonthIndex(c.month), c.index) << c.month;
        EXPECT_EQ(residentTaxField(c.index), QString::fromLatin1(c.field)) << c.index;
        EXPECT_EQ(deductionMonthItems().at(c.index).right(1), QStringLiteral("月"));
    }
    EXPECT_EQ(deductionMonthItems().at(0), QStringLiteral("　６月"));
    EXPECT_EQ(deductionMonthItems().at(4), QStringLiteral("１０月"));
    EXPECT_EQ(deductionMonthIndex(13), 7);
    EXPECT_EQ(deductionMonthIndex(20), -1);
    EXPECT_EQ(residentTaxField(-1), QString());
    EXPECT_EQ(residentTaxField(12), QString());
    EXPECT_EQ(monthOfProcessingMonth(n(202701)), 1);
    EXPECT_EQ(monthOfProcessingMonth(n(0)), 0);
}

// The whole list of the sample data set in code order, byte for byte (checked by
// hand when frozen: ST 011001, CR 15063, the header of each page, one block per
// member 2 lines a row, a rule half a line below each block, a page end before
// a block that would pass 26 rows, ED).
TEST_F(StaffListTest, SampleListMatchesTheGoldenFile)
{
    vek::ReportRun result;
    print(StaffOrder::Code, firstCode(), lastCode(), 7, &result);
    EXPECT_EQ(result.outcome, vek::ReportRun::Outcome::Written);
    EXPECT_EQ(result.entries, data.options().staffCount);
    EXPECT_EQ(result.pages, 4); // 26 rows a page
    EXPECT_TRUE(
        vek::testing::sameAsGoldenFile(ovlPath(), QStringLiteral("reports/vek915/tests/golden/vek915_sample.ovl")));
}

// A staff member of our own with every column set: the exact texts and places
// of the block's rows, and the rule below its last row.
TEST_F(StaffListTest, ExactColumnsOfAStaffBlock)
{
    sql(QStringLiteral(
        "UPDATE SKKANRI SET NITAN_01 = 7100, NITAN_02 = 7650, NITAN_03 = 8200, NITAN_04 = 8800;"
        "INSERT INTO SKSYOZK (SYOZOK, SZKKNJ) VALUES ('E4999', '見本市立とても長い名前の小学校');"
        "INSERT INTO SKSYOKU (SYOKCD, SYOSYU, SYOZOK, ZAIMU, SIMKNJ, SIMKNA, KGOKYU, KGOGHO, HYOJUN, SSYUCD, SSOSCD, "
        "SKFYMD, SKEYMD, KSYUCD, KSOSCD, KNFYMD, KNEYMD, KAIKBN, CHOKBN, "
        "HATJIU_01, HAFYMD_01, HAEYMD_01, HATSYO_01, HATJIU_02, HATJIU_03, HAFYMD_03, HAEYMD_03, HATSYO_03, "
        "MINZEI_01, MINZEI_06) VALUES (9000123, 6, 'E4999', 3, '見本　花子', 'ﾐﾎﾝ ﾊﾅｺ', 'N', 2, 98, 1, 0, "
        "20260401, 0, 2, 1, 20190430, 20270331, 1, 2, "
        "2, 20260401, 20260930, 'E4999', 0, 9, 20261001, 20270331, 'E0000', 12345, 500)"));
    const QString code = QStringLiteral("9000123");
    vek::ReportRun result;
    const QStringList lines = print(StaffOrder::Code, code, code, 7, &result);
    ASSERT_EQ(result.status, 0);
    ASSERT_FALSE(lines.isEmpty());
    // Header (first page), the block's two rows (slot 3 follows slot 1 at once), the rule, ED.
    int blockStart = -1;
    for (int i = 0; i < lines.size() && blockStart < 0; ++i) {
        blockStart = lines[i].startsWith(u"TE 0160008") ? i : -1;
    }
    ASSERT_GT(blockStart, 0);
    const QStringList block = lines.mid(blockStart);
    const QStringList expected = {
        QStringLiteral("TE 01600080311001009000123"),
        QStringLiteral("TE 0240008031100100見本　花子"),
        QStringLiteral("TE 0410008031100100ﾐﾎﾝ ﾊﾅｺ"),
        QStringLiteral("TE 058000803110010006"),
        QStringLiteral("TE 0610008031100100 7650"),
        QStringLiteral("TE 0670008031100100E4999"),
        QStringLiteral("TE 0730008031100100見本市立とて"),
        QStringLiteral("TE 08700080311001002"),
        QStringLiteral("TE 0890008031100100育休代"),
        QStringLiteral("TE 0970008031100100R08.04.01"),
        QStringLiteral("TE 1070008031100100R08.09.30"),
        QStringLiteral("TE 11800080311001003"),
        QStringLiteral("TE 1210008031100100 98千"),
        QStringLiteral("TE 12900080311001001"),
        QStringLiteral("TE 13200080311001000"),
        QStringLiteral("TE 1350008031100100R08.04.01"),
        QStringLiteral("TE 1450008031100100 00.00.00"),
        QStringLiteral("TE 15600080311001002"),
        QStringLiteral("TE 15900080311001001"),
        QStringLiteral("TE 1620008031100100H31.04.30"),
        QStringLiteral("TE 1720008031100100R09.03.31"),
        QStringLiteral("TE 18300080311001001"),
        QStringLiteral("TE 18700080311001001"),
        QStringLiteral("TE 1900008031100100 12,345"),
        // Slot 3 (slot 2 empty): a department not in the table, a reason outside 1 to 8.
        QStringLiteral("TE 0670010031100100E0000"),
        QStringLiteral("TE 0730010031100100"),
        QStringLiteral("TE 08700100311001009"),
        QStringLiteral("TE 0890010031100100"),
        QStringLiteral("TE 0970010031100100R08.10.01"),
        QStringLiteral("TE 1070010031100100R09.03.31"),
        QStringLiteral("HL 0150010518500000000000000000000"),
        QStringLiteral("ED "),
    };
    EXPECT_EQ(block, expected);
    // The header before it: the title row at 3, the two heading rows at 5 and 6.
    EXPECT_EQ(lines[0], QStringLiteral("ST 011001"));
    EXPECT_EQ(lines[1], QStringLiteral("CR 15063"));
    EXPECT_EQ(lines[4], QStringLiteral("TE 19400030311001001頁"));
    EXPECT_EQ(blockStart, 2 + 3 + 7 + 19);

    // Another deduction month, and one no item stands for (prints 0).
    EXPECT_EQ(print(StaffOrder::Code, code, code, 0).filter(QStringLiteral("TE 1900008")),
              QStringList{QStringLiteral("TE 1900008031100100    500")});
    EXPECT_EQ(print(StaffOrder::Code, code, code, 12).filter(QStringLiteral("TE 1900008")),
              QStringList{QStringLiteral("TE 1900008031100100      0")});
}

// Code ranges and kana ranges print exactly the members between the chosen
// start and end in the list's order, the end member last.
TEST_F(StaffListTest, RangesInCodeAndKanaOrder)
{
    // Two members whose kana agree in the first 16 characters and a pair with
    // the same kana name: a list sorted by the cut kana and the code would put
    // them in another order than the table's walk.
    sql(QStringLiteral("INSERT INTO SKSYOKU (SYOKCD, SIMKNJ, SIMKNA, HATJIU_01) VALUES "
                       "(2000001, '長名　一', 'ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｲ', 1), (2000002, '長名　二', 'ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ', 1),"
                       "(2000004, '同名　乙', 'ｱｱ ｲ', 1), (2000003, '同名　甲', 'ｱｱ ｲ', 1)"));
    for (StaffOrder order : {StaffOrder::Code, StaffOrder::Kana}) {
        const QList<StaffChoice> list = choices(order);
        ASSERT_EQ(list.size(), data.options().staffCount + 4);
        for (auto [from, to] : {std::pair{0, static_cast<int>(list.size()) - 1}, std::pair{3, 9}, std::pair{5, 5}}) {
            SCOPED_TRACE(
                QStringLiteral("order %1, %2 to %3").arg(static_cast<int>(order)).arg(from).arg(to).toStdString());
            vek::ReportRun result;
            const QStringList codes = printedCodes(print(order, list[from].code, list[to].code, 7, &result));
            EXPECT_EQ(result.status, 0);
            QStringList expected;
            for (int i = from; i <= to; ++i) {
                expected.append(list[i].code);
            }
            EXPECT_EQ(codes, expected);
        }
        if (order == StaffOrder::Kana) {
            QStringList codes;
            for (const StaffChoice& c : list) {
                codes.append(c.code);
            }
            // The longer kana ending in "ｲ" after the one ending in "ｱ"; equal kana by code.
            EXPECT_LT(codes.indexOf(QStringLiteral("2000002")), codes.indexOf(QStringLiteral("2000001")));
            EXPECT_EQ(codes.indexOf(QStringLiteral("2000004")), codes.indexOf(QStringLiteral("2000003")) + 1);
            EXPECT_EQ(list[codes.indexOf(QStringLiteral("2000003"))].text, QStringLiteral("同名　甲"));
            // From the "ｱ" one to the "ｲ" one walks through.
            const QStringList printed =
                printedCodes(print(order, QStringLiteral("2000002"), QStringLiteral("2000001")));
            EXPECT_EQ(printed, (QStringList{QStringLiteral("2000002"), QStringLiteral("2000001")}));
        } else {
            EXPECT_EQ(list[0].text.left(8), vek::staffCodeText(data.facts().firstStaffCode) + u':');
        }
    }
}

// 26 one-row blocks fill a page; the 27th starts the next page with a page end,
// a new header and the next page number. A block that would pass the 26th row
// goes to the next page whole.
TEST_F(StaffListTest, PageBreaks)
{
    sql(QStringLiteral("UPDATE SKSYOKU SET HATJIU_02 = 0, HATJIU_03 = 0, HATJIU_04 = 0, HATJIU_05 = 0, HATJIU_06 = 0, "
                       "HATJIU_07 = 0, HATJIU_08 = 0"));
    const QList<StaffChoice> list = choices(StaffOrder::Code);
    QStringList lines = print(StaffOrder::Code, list[0].code, list[26].code);
    ASSERT_EQ(lines.filter(QStringLiteral("PE ")).size(), 1);
    int pe = static_cast<int>(lines.indexOf(QStringLiteral("PE ")));
    EXPECT_EQ(lines.mid(0, pe).filter(QRegularExpression(QStringLiteral("^HL "))).size(), 26);
    EXPECT_EQ(lines[pe - 1], QStringLiteral("HL 0150058518500000000000000000000"));
    EXPECT_EQ(lines[pe + 1], QStringLiteral("TE 0750003031200100臨時職員マスターリスト"));
    EXPECT_EQ(lines[pe + 3], QStringLiteral("TE 19400030311001002頁"));
    EXPECT_EQ(lines[pe + 30], QStringLiteral("TE 0160008031100100") + list[26].code);
    EXPECT_EQ(lines.last(), QStringLiteral("ED "));

    // 24 rows used, then a block whose last used slot is 3 (slot 2 empty): 3 lines needed.
    sql(QStringLiteral("UPDATE SKSYOKU SET HATJIU_03 = 1, HAFYMD_03 = 20261001 WHERE SYOKCD = %1").arg(list[24].code));
    lines = print(StaffOrder::Code, list[0].code, list[24].code);
    pe = static_cast<int>(lines.indexOf(QStringLiteral("PE ")));
    ASSERT_GT(pe, 0);
    EXPECT_EQ(lines.mid(0, pe).filter(QRegularExpression(QStringLiteral("^HL "))).size(), 24);
    EXPECT_EQ(lines.mid(pe).filter(QRegularExpression(QStringLiteral("^HL "))),
              QStringList{QStringLiteral("HL 0150010518500000000000000000000")});
}

// A start member that is not there, or an end member the walk never meets,
// stops the run with the status and leaves no print file.
TEST_F(StaffListTest, FailedWalkLeavesNoFile)
{
    const QList<StaffChoice> list = choices(StaffOrder::Code);
    struct Case {
        QString start, end;
        int status;
    };
    for (const Case& c : {Case{QStringLiteral("0000002"), list[3].code, -8}, Case{list[5].code, list[2].code, -9}}) {
        vek::ReportRun result;
        EXPECT_TRUE(print(StaffOrder::Code, c.start, c.end, 7, &result).isEmpty());
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(QFileInfo::exists(ovlPath()));
    }
}

// A department code holding a quote is looked up as a value: it is simply not found.
TEST_F(StaffListTest, DepartmentCodeIsLookedUpAsAValue)
{
    const QList<StaffChoice> list = choices(StaffOrder::Code);
    sql(QStringLiteral("UPDATE SKSYOKU SET HATSYO_01 = 'E4''01' WHERE SYOKCD = %1").arg(list[0].code));
    vek::ReportRun result;
    const QStringList lines = print(StaffOrder::Code, list[0].code, list[0].code, 7, &result);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0670008031100100E4'01")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TE 0730008031100100")));
}

} // namespace
} // namespace vek915
