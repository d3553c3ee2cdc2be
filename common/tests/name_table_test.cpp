/*
 * Checks the name-table loader prsNameLoad and the era-date conversions prfEraDate,
 * prfEraDateOnLoadedRows and prfChgDate against small SQLite databases built by each test. The
 * NameTableTest fixture points VEK_INI_DIR at a temporary folder, writes a VEKENV.INI there naming
 * VEKENV.DAT, and creates the 名設定 table holding only the fields a test sets. resetNameTable runs
 * in both SetUp and TearDown, so the global nameTable state does not carry over between tests.
 * Each kind passed to prsNameLoad fills its own part of that state, and failures are returned as
 * optional Messages instead of being shown. A last test loads the delivered database through
 * DbFixture.
 */
#include "db_fixture.h"
#include "era_date.h"
#include "ini_file.h"
#include "name_table.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace vek;

namespace {

// An environment database with one name-table record, located through a
// VEKENV.INI in a private settings folder.
class NameTableTest : public ::testing::Test {
protected:
    // The variable must be set before any load, because the loader finds VEKENV.INI through it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VEK_INI_DIR", dir.path().toUtf8());
        resetNameTable();
    }
    void TearDown() override
    {
        qunsetenv("VEK_INI_DIR");
        resetNameTable();
    }

    QString dbPath() const { return dir.filePath("VEKENV.DAT"); }

    // The DB section gives the folder and the file name that the loader opens.
    void writeIni()
    {
        const QString ini = dir.filePath("VEKENV.INI");
        ASSERT_EQ(IniFile::write(ini, "DB", "PATH", dir.path()), IniFile::WriteError::None);
        ASSERT_EQ(IniFile::write(ini, "DB", "NAME", "VEKENV.DAT"), IniFile::WriteError::None);
    }

    // On failure the assertion message carries SQLite's own error text.
    void exec(sqlite3* db, const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // The name table with the given fields set (others null); no record when
    // withRecord is false. Numbers are given as texts of numbers.
    void makeDatabase(const std::map<QString, QString>& fields, bool withRecord = true, bool withTable = true)
    {
        // The INI is written first, so a file without the name table is still found; the failure
        // test relies on this.
        writeIni();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &db), SQLITE_OK);
        // The columns are 10 SYOKU, 9 ZAIMU and 8 HATSU names, three era rows each with a letter,
        // a name and a start, and single fields. Text columns compare without case, while the
        // start and premium columns are NUMERIC.
        if (withTable) {
            QStringList columns;
            for (int i = 1; i <= 10; ++i)
                columns << QString("SYOKU%1 TEXT COLLATE NOCASE").arg(i);
            for (int i = 1; i <= 9; ++i)
                columns << QString("ZAIMU%1 TEXT COLLATE NOCASE").arg(i);
            for (int i = 1; i <= 8; ++i)
                columns << QString("HATSU%1 TEXT COLLATE NOCASE").arg(i);
            for (int i = 1; i <= 3; ++i)
                columns << QString("NENKB%1 TEXT COLLATE NOCASE").arg(i);
            for (int i = 1; i <= 3; ++i)
                columns << QString("NENKJ%1 TEXT COLLATE NOCASE").arg(i);
            for (int i = 1; i <= 3; ++i)
                columns << QString("NENST%1 NUMERIC").arg(i);
            columns << "KIGOU TEXT COLLATE NOCASE"
                    << "DAIHYO1 TEXT COLLATE NOCASE"
                    << "DAIHYO2 TEXT COLLATE NOCASE"
                    << "BIKOU TEXT COLLATE NOCASE"
                    << "KENKO NUMERIC"
                    << "KOSEI NUMERIC";
            exec(db, QString("CREATE TABLE \"名設定\" (%1)").arg(columns.join(", ")).toUtf8().constData());
        } else {
            // Without the name table the file still opens, which leads to the table-open failure
            // rather than the database-open one.
            exec(db, "CREATE TABLE other (x TEXT)");
        }
        if (withTable && withRecord) {
            QStringList names;
            QStringList marks;
            for (const auto& [name, value] : fields) {
                names << name;
                marks << "?";
            }
            // An empty field map inserts an all-null record through DEFAULT VALUES, because a
            // column list cannot be empty.
            const QString sql = fields.empty()
                ? QString("INSERT INTO \"名設定\" DEFAULT VALUES")
                : QString("INSERT INTO \"名設定\" (%1) VALUES (%2)").arg(names.join(", "), marks.join(", "));
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
            // The binding loop walks the same std::map as the name loop, in the same order, so
            // placeholder i matches the i-th name.
            int i = 1;
            for (const auto& [name, value] : fields) {
                const QByteArray utf8 = value.toUtf8();
                // Start and premium values are bound as doubles, for example "0.51" becomes 0.51.
                // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 goes out of scope each
                // time round the loop.
                if (name.startsWith("NENST") || name.startsWith("KENKO") || name.startsWith("KOSEI")) {
                    sqlite3_bind_double(stmt, i++, value.toDouble());
                } else {
                    sqlite3_bind_text(stmt, i++, utf8.constData(), -1, SQLITE_TRANSIENT);
                }
            }
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }

    // Three era rows, each with a letter, a name and a start date written as yyyymmdd.
    static std::map<QString, QString> eraFields()
    {
        return {{"NENKB1", "S"}, {"NENKJ1", "昭和"}, {"NENST1", "19261225"},
                {"NENKB2", "H"}, {"NENKJ2", "平成"}, {"NENST2", "19890108"},
                {"NENKB3", "R"}, {"NENKJ3", "令和"}, {"NENST3", "20190501"}};
    }

    // Every name the loader stores is space-padded to kNameSlotWidth, and this builds the expected
    // form.
    static QString slot(const QString& text) { return text.leftJustified(kNameSlotWidth, u' '); }

    QTemporaryDir dir;
};

// Kinds 1, 2, 3, 5 and 6 fill gNameTbl from SYOKU, ZAIMU, HATSU, KIGOU and DAIHYO in field order,
// with each value trimmed and then padded.
TEST_F(NameTableTest, EachKindFillsItsSlotsTrimmedAndPadded)
{
    auto fields = eraFields();
    fields["SYOKU1"] = "  講師  ";
    fields["SYOKU10"] = "事務職員";
    fields["ZAIMU9"] = "第九財務";
    fields["HATSU8"] = "産休代替";
    fields["KIGOU"] = "記号";
    fields["DAIHYO2"] = "代表二";
    // 40 characters come back cut to 30.
    fields["SYOKU2"] = QString(40, u'長'); // longer than a slot: cut
    makeDatabase(fields);

    NameTableState& s = nameTable();
    EXPECT_FALSE(prsNameLoad(1));
    EXPECT_EQ(s.gNameTbl[0], slot("講師"));
    EXPECT_EQ(s.gNameTbl[1], QString(30, u'長'));
    EXPECT_EQ(s.gNameTbl[9], slot("事務職員"));
    EXPECT_EQ(s.gNameTbl[2], slot("")) << "a null field reads as blank";

    EXPECT_FALSE(prsNameLoad(2));
    EXPECT_EQ(s.gNameTbl[8], slot("第九財務"));
    // Slots beyond the kind's own count are blanked, so names left over from the previous kind do
    // not show through.
    EXPECT_EQ(s.gNameTbl[9], slot("")) << "kind 2 has nine names; slot 10 is blanked";

    EXPECT_FALSE(prsNameLoad(3));
    EXPECT_EQ(s.gNameTbl[7], slot("産休代替"));

    EXPECT_FALSE(prsNameLoad(5));
    EXPECT_EQ(s.gNameTbl[0], slot("記号"));

    EXPECT_FALSE(prsNameLoad(6));
    EXPECT_EQ(s.gNameTbl[1], slot("代表二"));
}

TEST_F(NameTableTest, EraRowsAndPremiumsChangeOnlyByTheirOwnKinds)
{
    auto fields = eraFields();
    fields["SYOKU1"] = "講師";
    fields["KENKO"] = "0.51";
    makeDatabase(fields);
    NameTableState& s = nameTable();

    // Kind 4 fills the era arrays from index 1, so era row 3 lands at gNenKB[3] and row 2's start
    // at gNenST[2].
    EXPECT_FALSE(prsNameLoad(4));
    EXPECT_EQ(s.gNenKB[3], "R");
    EXPECT_EQ(s.gNenKJ[3], "令和    ");
    EXPECT_EQ(s.gNenST[2], Amount::fromInt(19890108));

    EXPECT_FALSE(prsNameLoad(7));
    // Kind 7 stores 1 minus the stored value: KENKO 0.51 gives 0.49, and a null KOSEI reads as 0
    // and gives 1.
    EXPECT_EQ(s.gKenkoPremium, *Amount::parse(u"0.49"));
    EXPECT_EQ(s.gKoseiPremium, Amount::fromInt(1)) << "a null KOSEI reads as 0";

    // Kind 1 and the out-of-range kinds 0, 8 and -1 each blank slot 4. Kind 1 does so because
    // SYOKU5 is null. None of them touches the era rows or the premiums.
    for (std::int16_t kind : {1, 0, 8, -1}) {
        s.gNameTbl[4] = "x";
        EXPECT_FALSE(prsNameLoad(kind));
        EXPECT_EQ(s.gNameTbl[4], slot("")) << kind;
        EXPECT_EQ(s.gNenKJ[2], "平成    ") << "era rows are kept by kind " << kind;
        EXPECT_EQ(s.gNenST[3], Amount::fromInt(20190501));
        EXPECT_EQ(s.gKenkoPremium, *Amount::parse(u"0.49"));
    }
}

// With no INI the open fails. The names are still blanked, and the message comes back with a
// critical icon and no title.
TEST_F(NameTableTest, FailuresComeBackAsTheLoadersOwnMessages)
{
    // No INI at all: the database does not open.
    nameTable().gNameTbl[0] = "old";
    auto failure = prsNameLoad(1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "VEKENV データベースのオープンに失敗しました。");
    EXPECT_EQ(failure->icon, MsgIcon::Critical);
    EXPECT_TRUE(failure->title.isEmpty());
    EXPECT_EQ(nameTable().gNameTbl[0], slot(""));

    // The kinds outside 1 to 7 never open anything, so they never fail.
    EXPECT_FALSE(prsNameLoad(9));

    // The INI and the file both exist but hold no name table, which gives the table-open message
    // instead.
    makeDatabase({}, false, /*withTable=*/false);
    failure = prsNameLoad(1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "名称設定テーブルのオープンに失敗しました。");
    EXPECT_EQ(failure->icon, MsgIcon::Critical);
}

// A table with no record is not a failure. Kind 4 leaves the era rows as they were, and kind 1
// still blanks the names.
TEST_F(NameTableTest, EmptyTableIsNoFailureAndLeavesRows)
{
    nameTable().gNenST[2] = Amount::fromInt(19890108);
    makeDatabase({}, /*withRecord=*/false);
    EXPECT_FALSE(prsNameLoad(4));
    EXPECT_EQ(nameTable().gNenST[2], Amount::fromInt(19890108));
    EXPECT_FALSE(prsNameLoad(1));
    EXPECT_EQ(nameTable().gNameTbl[0], slot(""));
}

// date is yyyymmdd and ymd is the expected era date as a number (era year, month, day). An empty
// jymd skips the text check.
struct EraCase {
    int date;
    int ymd;
    const char* name;
    const char* letter;
    const char* jymd;
};

// Worked case: 19890107 is before the second era's start, so its year is 1989 - (1926 - 1) = 64,
// giving 640107. 201905 read as yyyymmdd is year 20, before every start, so era 1 gives 20 - 1925
// = -1905.
TEST_F(NameTableTest, EraDateAcrossTheEraChanges)
{
    makeDatabase(eraFields());
    const EraCase cases[] = {
        {19890107, 640107, "昭和", "S", "昭和64年 1月 7日"},
        {19890108, 10108, "平成", "H", "平成 1年 1月 8日"}, // the start date belongs to the new era
        {19991231, 111231, "平成", "H", "平成11年12月31日"},
        {20190430, 310430, "平成", "H", "平成31年 4月30日"},
        {20190501, 10501, "令和", "R", "令和 1年 5月 1日"},
        {20241010, 61010, "令和", "R", "令和 6年10月10日"},
        {201905, 201905 + 10000 * (1 - 1926), "昭和", "S", ""}, // a year-month is no date: era 1
    };
    for (const EraCase& c : cases) {
        SCOPED_TRACE(c.date);
        std::optional<Message> failure;
        // The failure argument stays empty on success, and the gWareki fields hold the last
        // conversion.
        EXPECT_EQ(prfEraDate(Amount::fromInt(c.date), &failure), Amount::fromInt(c.ymd));
        EXPECT_FALSE(failure);
        EXPECT_EQ(nameTable().gWarekiYMD, Amount::fromInt(c.ymd));
        EXPECT_EQ(nameTable().gWarekiKJ, QString(c.name).leftJustified(kEraNameWidth, u' '));
        EXPECT_EQ(nameTable().gWarekiKB, c.letter);
        if (*c.jymd) {
            EXPECT_EQ(prfChgDate(Amount::fromInt(c.date), "JYMD", "DSP", ""), c.jymd);
        }
    }
    // KYMD gives the era letter and two-digit parts joined by dots.
    EXPECT_EQ(prfChgDate(Amount::fromInt(20240401), "KYMD", "", ""), "R06.04.01");
    EXPECT_EQ(prfChgDate(Amount::fromInt(20240401), "JY", "DSP", "NB"), "令和 6年度分");
}

// prfEraDateOnLoadedRows uses the era arrays as they are in memory. After row 3 becomes X starting
// 20200101, 20200101 gives 10101 under X, while 20191231 stays in row 2 as 2019 - 1988 = 31,
// giving 311231.
TEST_F(NameTableTest, EraDateOnLoadedRowsTakesTheRowsAsTheyStand)
{
    makeDatabase(eraFields());
    EXPECT_FALSE(prsNameLoad(4));
    // Rows changed after the load are used as they stand: nothing is reloaded.
    nameTable().gNenKB[3] = QStringLiteral("X");
    nameTable().gNenST[3] = Amount::fromInt(20200101);
    EXPECT_EQ(prfEraDateOnLoadedRows(Amount::fromInt(20200101)), Amount::fromInt(10101));
    EXPECT_EQ(nameTable().gWarekiKB, "X");
    EXPECT_EQ(prfEraDateOnLoadedRows(Amount::fromInt(20191231)), Amount::fromInt(311231));
    EXPECT_EQ(nameTable().gWarekiKB, "H");
    // prfEraDate reloads them.
    EXPECT_EQ(prfEraDate(Amount::fromInt(20200101)), Amount::fromInt(20101));
    EXPECT_EQ(nameTable().gWarekiKB, "R");
}

TEST_F(NameTableTest, WithoutSecondEraEveryDateIsEraOne)
{
    auto fields = eraFields();
    fields["NENST2"] = "0";
    makeDatabase(fields);
    // A second era with start 0 ends the search, so 2020 counts from era 1: 2020 - 1925 = 95.
    EXPECT_EQ(prfEraDate(Amount::fromInt(20200101)), Amount::fromInt(20200101 - 10000 * (1926 - 1)));
    EXPECT_EQ(nameTable().gWarekiKB, "S");
}

// The INI is removed after a good load, so the reload inside prfEraDate fails.
TEST_F(NameTableTest, FailedEraLoadKeepsPreviousRowsAndReportsIt)
{
    makeDatabase(eraFields());
    EXPECT_FALSE(prsNameLoad(4));
    ASSERT_TRUE(QFile::remove(dir.filePath("VEKENV.INI")));
    std::optional<Message> failure;
    // The conversion still uses the rows loaded earlier, giving 10501, and the failure comes back
    // through the out parameter.
    EXPECT_EQ(prfEraDate(Amount::fromInt(20190501), &failure), Amount::fromInt(10501));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, nameDbOpenFailedMessage().text);
}

// The environment database as delivered: its eras, names and premium values.
TEST(DeliveredNameTable, LoadsThroughTheComponent)
{
    // DbFixture provides the delivered database. Calling resetNameTable before and after keeps its
    // values out of other tests.
    vek::testing::DbFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    resetNameTable();
    NameTableState& s = nameTable();
    EXPECT_FALSE(prsNameLoad(1));
    EXPECT_EQ(s.gNameTbl[9], QString("職種10").leftJustified(kNameSlotWidth, u' '));
    EXPECT_FALSE(prsNameLoad(7));
    EXPECT_EQ(s.gKoseiPremium, *Amount::parse(u"0.49"));
    EXPECT_EQ(prfChgDate(Amount::fromInt(20190430), "JYMD", "DSP", ""), "平成31年 4月30日");
    EXPECT_EQ(prfChgDate(Amount::fromInt(20190501), "KYMD", "", ""), "R01.05.01");
    EXPECT_EQ(s.gNenKJ[1], "昭和    ");
    resetNameTable();
}

} // namespace
