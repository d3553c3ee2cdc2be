#include "prefecture_file.h"
#include "prefecture_update.h"

#include "cp932_text.h"
#include "sample_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vek998 {
namespace {

using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using Kind = PrefectureFileError::Kind;

const QString kHeader = QStringLiteral("コード,都道府県,市町村,名称,都道府県名,市町村名");

class PrefectureFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.error().toStdString(); }

    // Writes the lines (code page 932, CR LF) to a file of the fixture and returns its path.
    QString file(const QStringList& lines) const
    {
        const QString path = data.root() + QStringLiteral("/pref.csv");
        EXPECT_TRUE(vek::writeCp932Lines(path, lines).ok());
        return path;
    }
    QString rawFile(const QByteArray& bytes) const
    {
        const QString path = data.root() + QStringLiteral("/raw.csv");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    static QList<PrefectureRow> allRows(const PrefectureFile& f)
    {
        QList<PrefectureRow> rows;
        for (const auto& line : f.rowsByLine) {
            rows += line;
        }
        return rows;
    }
    static std::int64_t tableRows() { return OpenedTable("VEKENV.INI", "市町村").count(); }

    vek::testing::SampleFixture data;
};

TEST_F(PrefectureFileTest, HeaderMustCarryTheSixTitlesExactly)
{
    const struct {
        QString line;
        bool ok;
    } cases[] = {
        {kHeader, true},
        {kHeader + QStringLiteral(",備考,"), true},
        {QStringLiteral("ｺｰﾄﾞ,都道府県,市町村,名称,都道府県名,市町村名"), false},
        {QStringLiteral("コード, 都道府県,市町村,名称,都道府県名,市町村名"), false},
        {QStringLiteral("コード,都道府県,市町村,名称,都道府県名"), false},
        {QStringLiteral("272019,27,201,見本県青葉市,見本県,青葉市"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUpdateHeader(c.line), c.ok) << c.line.toStdString();
        EXPECT_EQ(prfHeaderCheck(file({c.line})), c.ok) << c.line.toStdString();
    }
    EXPECT_FALSE(prfHeaderCheck(rawFile({})));
    EXPECT_FALSE(prfHeaderCheck(data.root() + QStringLiteral("/none.csv")));
    EXPECT_FALSE(prfHeaderCheck(rawFile(kHeader.toUtf8() + "\r\n")));
}

TEST_F(PrefectureFileTest, RowsOfPrefecturesAndMunicipalitiesInFileOrder)
{
    const PrefectureFile f = readPrefectureFile(
        file({kHeader, QStringLiteral("011002,1,100, x ,北海道 ,札幌市"),
              QStringLiteral("012025,1,202,x,北海道,函館市"), QStringLiteral(""), kHeader,
              QStringLiteral("012033,1,203,x,北海道,小樽市"), QStringLiteral("022012,2,201,x,青森県,青森市"),
              QStringLiteral("022021,2,202,x,青森県, 弘前市 "), QStringLiteral("013030,1,303,x,北海道,当別町"),
              QStringLiteral("ABC,3,1,x,岩手県,盛岡市"), QStringLiteral("099999,,5,x,,不明")}),
        2);
    ASSERT_TRUE(f.error.ok()) << f.error.text().toStdString();
    EXPECT_EQ(f.lineCount, 11);
    ASSERT_EQ(f.rowsByLine.size(), 11u);
    EXPECT_TRUE(f.rowsByLine[0].isEmpty());
    EXPECT_TRUE(f.rowsByLine[3].isEmpty()); // blank line
    EXPECT_TRUE(f.rowsByLine[4].isEmpty()); // repeated header
    EXPECT_TRUE(f.rowsByLine[9].isEmpty()); // first field no number
    const QString blank = QStringLiteral(" ");
    const QList<PrefectureRow> expected{
        {1, 0, "北海道", blank, 1},      {1, 100, "北海道", "札幌市", 1},
        {1, 202, "北海道", "函館市", 1}, {1, 203, "北海道", "小樽市", 1},
        {2, 0, "青森県", blank, 0},      {2, 201, "青森県", "青森市", 0},
        {2, 202, "青森県", "弘前市", 0}, {1, 0, "北海道", blank, 1},
        {1, 303, "北海道", "当別町", 1}, {0, 0, "", blank, 1},
        {0, 5, "", "不明", 1},
    };
    EXPECT_EQ(allRows(f), expected);

    // Without a home prefecture every row counts as another prefecture.
    for (const PrefectureRow& row :
         allRows(readPrefectureFile(file({kHeader, QStringLiteral("022012,2,201,x,青森県,青森市")}), std::nullopt))) {
        EXPECT_EQ(row.dspkbn, 1);
    }
}

TEST_F(PrefectureFileTest, BadFilesAreRefusedWithTheirLine)
{
    const QByteArray header = vek::cp932::encode(kHeader + QStringLiteral("\r\n")).bytes;
    const QByteArray line2 = vek::cp932::encode(QStringLiteral("011002,1,100,x,北海道,札幌市\r\n")).bytes;
    const QByteArray utf8Line = QStringLiteral("022012,2,201,x,青森県,見\r\n").toUtf8();
    ASSERT_FALSE(vek::cp932::decode(utf8Line));
    const struct {
        const char* what;
        QByteArray bytes;
        Kind kind;
        int line;
        QString reason;
    } cases[] = {
        {"prefecture code too large", header + line2 + "012025,40000,202,x,x,x\r\n", Kind::PrefectureCode, 3,
         QStringLiteral("更新元ファイルの 3 行目、2 番目の値（都道府県コード）「40000」は取り込めません。")},
        {"prefecture code with a fraction", header + "012025,1.5,202,x,x,x\r\n", Kind::PrefectureCode, 2, {}},
        {"negative prefecture code too small", header + "012025,-32769,202,x,x,x\r\n", Kind::PrefectureCode, 2, {}},
        {"municipality code too large", header + line2 + line2 + "012025,1,99999,x,x,x\r\n", Kind::MunicipalityCode, 4,
         QStringLiteral("更新元ファイルの 4 行目、3 番目の値（市町村コード）「99999」は取り込めません。")},
        {"line cut short", header + line2 + "012025,1,20", Kind::CutShort, 3,
         QStringLiteral("更新元ファイルの 3 行目は項目が足りません。ファイルが途中で切れています。")},
        {"cut inside a character", header + line2 + line2.left(line2.size() - 3), Kind::File, 3, {}},
        {"UTF-8 file", header + line2 + utf8Line, Kind::File, 3, {}},
        {"wrong header", line2 + line2, Kind::NotUpdateFile, 1, {}},
        // The number getter reads these as 0: a row of prefecture 0 no update deletes.
        {"prefecture code of 16 digits", header + "012025,1234567890123456,202,x,x,x\r\n", Kind::PrefectureCode, 2, {}},
        {"prefecture code that is no number", header + line2 + "012025,1a,202,x,x,x\r\n", Kind::PrefectureCode, 3, {}},
        {"municipality code of 20 digits",
         header + "012025,1,99999999999999999999,x,x,x\r\n",
         Kind::MunicipalityCode,
         2,
         {}},
        // Damaged tails after a correct header: the table would be emptied.
        {"NUL bytes without a line end", header + QByteArray(8 * 1024 * 1024, '\0'), Kind::File, 2, {}},
        {"NUL bytes with a line end", header + line2 + QByteArray(500, '\0') + "\r\n", Kind::File, 3, {}},
        {"lines none of which is a municipality", header + "abc\r\n\r\nzzz,1,2\r\n", Kind::NoMunicipality, 2,
         QStringLiteral("更新元ファイルの 2 行目から後に市町村の行が1行もありません。ファイルが壊れています。")},
        {"empty file", QByteArray(), Kind::NotUpdateFile, 0, {}},
    };
    for (const auto& c : cases) {
        const PrefectureFile f = readPrefectureFile(rawFile(c.bytes), 27);
        EXPECT_EQ(f.error.kind, c.kind) << c.what;
        EXPECT_EQ(f.error.line, c.line) << c.what;
        EXPECT_TRUE(f.rowsByLine.empty()) << c.what;
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(f.error.text(), c.reason + QStringLiteral("\r\n\r\n都道府県・市町村データは更新していません。"))
                << c.what;
        }
    }
    const PrefectureFile missing = readPrefectureFile(data.root() + QStringLiteral("/gone.csv"), 27);
    EXPECT_EQ(missing.error.kind, Kind::File);
    EXPECT_TRUE(missing.error.text().contains(QStringLiteral("gone.csv")));
    EXPECT_EQ(readPrefectureFile(rawFile({}), 27).error.text(), notUpdateFileText());
    EXPECT_TRUE(readPrefectureFile(rawFile(header), 27).error.ok()) << "the header alone empties the table";
}

TEST_F(PrefectureFileTest, TheSampleFileReplacesEveryRowButThoseOfPrefectureZero)
{
    ASSERT_TRUE(
        DbFixture::execSql(data.envDbPath(),
                           QStringLiteral("INSERT INTO 市町村 (KENCD, SHICD, KENNAM, SHINAM, DSPKBN) "
                                          "VALUES (0, 7, '旧', '残す', 1), (99, 1, '消える県', '消える市', 1)")));
    const PrefectureFile f = readPrefectureFile(data.mediaDir() + QStringLiteral("/SHICHOSON.CSV"), 27);
    ASSERT_TRUE(f.error.ok()) << f.error.text().toStdString();
    int lines = 0;
    ASSERT_EQ(prsPrefectureUpdate(f, [&](int n) { lines = n; }), 0);
    EXPECT_EQ(lines, f.lineCount);
    const int expectedRows = static_cast<int>(allRows(f).size());
    EXPECT_EQ(expectedRows,
              1 + data.facts().otherPrefectures.size() + data.facts().homeMunicipalities
                  + data.facts().otherPrefectures.size() * data.facts().municipalitiesPerOther);
    EXPECT_EQ(tableRows(), expectedRows + 1);
    EXPECT_EQ(OpenedTable("VEKENV.INI", "市町村", "KENCD = 0").count(), 1);
    EXPECT_EQ(OpenedTable("VEKENV.INI", "市町村", "KENCD = 99").count(), 0);
    EXPECT_EQ(OpenedTable("VEKENV.INI", "市町村", "DSPKBN = 0").count(), 1 + data.facts().homeMunicipalities);
    OpenedTable home("VEKENV.INI", "市町村", "KENCD = ? AND SHICD = 0", {vek::DbValue::integer(27)});
    ASSERT_EQ(home.count(), 1);
    EXPECT_EQ(home.text("KENNAM"), QStringLiteral("見本県"));
    EXPECT_EQ(home.text("SHINAM"), QStringLiteral(" "));

    // The same file again gives the same table: no row is added twice.
    ASSERT_EQ(prsPrefectureUpdate(f), 0);
    EXPECT_EQ(tableRows(), expectedRows + 1);

    // A header-only file leaves only the rows of prefecture 0.
    ASSERT_EQ(prsPrefectureUpdate(readPrefectureFile(file({kHeader}), 27)), 0);
    EXPECT_EQ(tableRows(), 1);
}

TEST_F(PrefectureFileTest, AFailureMidwayLeavesTheOldTableWhole)
{
    const std::int64_t before = tableRows();
    PrefectureFile f;
    f.lineCount = 3;
    f.rowsByLine = {{}, {{1, 0, "北海道", " ", 1}, {1, 100, "北海道", "札幌市", 1}}, {{70000, 1, "x", "x", 1}}};
    EXPECT_LT(prsPrefectureUpdate(f), 0);
    EXPECT_EQ(tableRows(), before);
    EXPECT_EQ(OpenedTable("VEKENV.INI", "市町村", "KENCD = 1").count(), 0);
}

} // namespace
} // namespace vek998
