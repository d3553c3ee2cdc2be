/*
 * Tests mergeBackupFile, readProcessingMonth and monthOptionCaption against a fixture database
 * opened through VEK.INI and a medium directory holding the backup file. line() builds backup
 * lines by column, dumpPayments renders the whole payment table as comparable text, and restore
 * writes lines and merges them as the window does. Each test starts from two stored records, so
 * failure cases prove the rollback by comparing the dump taken before with the one taken after.
 */
#include "payment_restore.h"

#include "backup_format.h"

#include "cp932_text.h"
#include "db_fixture.h"
#include "medium_fixture.h"

#include <gtest/gtest.h>

namespace vek985 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::saverestore::LineFault;
using vek::testing::DbFixture;
using vek::testing::MediumFixture;
using namespace vek::saverestore;

// A backup line from values by column (1-based); other columns empty.
QString line(std::initializer_list<std::pair<int, const char*>> values)
{
    // Starting from kPaymentColumns empty strings makes every line carry exactly kPaymentColumns -
    // 1 commas, with unnamed columns empty.
    QStringList v(kPaymentColumns);
    for (const auto& [column, text] : values) {
        v[column - 1] = QString::fromUtf8(text);
    }
    return v.join(u',');
}

// Every record of the payment table in insertion order, each field as
// "null", "n:<number>" or "t:<text>", so that tables compare field by field.
QStringList dumpPayments()
{
    vek::testing::OpenedTable t(QStringLiteral("VEK.INI"), paymentLayout().table);
    QStringList rows;
    // Reads until the first non-zero status, so an empty table gives an empty list.
    for (int s = t.table().DAO_RecRead(1); s == 0; s = t.table().DAO_RecRead(2)) {
        QStringList fields;
        for (const QString& f : paymentLayout().fields) {
            const DbValue v = t.table().TBRec(f);
            // The prefixes keep a null apart from zero, and a number apart from text with the same
            // digits.
            fields << (v.isNull() ? QStringLiteral("null")
                                  : (v.isText() ? QStringLiteral("t:") + v.toText()
                                                : QStringLiteral("n:") + v.toAmount().toString()));
        }
        rows << fields.join(u'|');
    }
    return rows;
}

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
        // Two stored records: one the file overwrites, one it does not hold.
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral(
                "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KYURYO, KENKO, FLGOUT, SYRFLG, "
                "V340) VALUES (1234567, 1, 202404, 1, 'E4001', 100, 5, 1, 7, 3),"
                "(2222222, 2, 202406, 0, 'E5001', 300, 9, 1, 3, 0);")));
    }

    // The merge as the window runs it.
    RestoreResult restore(const QStringList& lines, RestoreChoice c = {})
    {
        // A default RestoreChoice takes every line and lets the file win for the flags.
        EXPECT_TRUE(medium.putLines(paymentLayout().file, lines));
        return merge(c);
    }
    RestoreResult merge(RestoreChoice c = {}) { return mergeBackupFile(db, medium.path(paymentLayout().file), c); }

    // Finds by staff and month only; count() tells whether the record exists.
    vek::testing::OpenedTable record(qint64 staff, int month)
    {
        return vek::testing::OpenedTable(QStringLiteral("VEK.INI"), paymentLayout().table,
                                         QStringLiteral("SYOKCD = ? AND SKYUYM = ?"),
                                         {DbValue::integer(staff), DbValue::integer(month)});
    }

    DbFixture data;
    MediumFixture medium;
    vek::clsDbAccess db;
};

// Same five keys as the first stored record, so this line edits it. The columns checked below are
// 7 KGOKYU, 10 KYURYO, 40 NENFUS, 62 ZEIRT2, 69 FLGOUT, 70 SYRFLG, 72 V340 and 76 MINZEI.
const QString kFound = line({{1, "1234567"},
                             {2, "1"},
                             {3, "202404"},
                             {4, "1"},
                             {5, "E4001"},
                             {7, "２級"},
                             {10, "250000"},
                             {40, "-3000"},
                             {62, "0.1021"},
                             {69, "0"},
                             {70, "12"},
                             {72, "5"},
                             {76, "1500"},
                             {77, "13201"}});
// Its keys match no stored record, so it is added. Amounts keep four fraction digits: 1234.5 is
// stored raw as 12345000, and 0.1021 in kFound as 1021.
const QString kNew =
    line({{1, "3333333"}, {2, "1"}, {3, "202405"}, {4, "1"}, {5, "E4002"}, {10, "1234.5"}, {69, "1"}, {70, "4"}});

TEST_F(RestoreTest, EditsFoundRecordsAddsNewOnesAndLeavesTheOthers)
{
    const RestoreResult r = restore({kFound, kNew});
    ASSERT_TRUE(r.ok()) << r.reason().toStdString();
    EXPECT_EQ(r.stored, 2);

    auto found = record(1234567, 202404);
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.number("KYURYO"), Amount::fromInt(250000));
    EXPECT_EQ(found.text("KGOKYU"), QStringLiteral("２級"));
    EXPECT_EQ(found.number("NENFUS"), Amount::fromInt(-3000));
    EXPECT_EQ(found.number("ZEIRT2"), Amount::fromRaw(1021));
    EXPECT_EQ(found.number("SYRFLG"), Amount::fromInt(12));
    EXPECT_EQ(found.number("V340"), Amount::fromInt(5));
    EXPECT_EQ(found.number("MINZEI"), Amount::fromInt(1500));
    // KENKO was 5 before and is empty in kFound: an edit overwrites every column, not only the
    // ones the line fills.
    EXPECT_TRUE(found.table().TBRec(QStringLiteral("KENKO")).isNull()) << "an empty number comes back as null";

    auto added = record(3333333, 202405);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.text("SYOZOK"), QStringLiteral("E4002"));
    EXPECT_EQ(added.text("KGOKYU"), QStringLiteral(" ")) << "an empty text is stored as a blank";
    EXPECT_EQ(added.number("KYURYO"), Amount::fromRaw(12345000));
    // V340 and KENSHICD become 0 when empty, unlike other number columns, which become null.
    EXPECT_EQ(added.number("V340"), Amount());
    EXPECT_EQ(added.number("KENSHICD"), Amount());

    auto other = record(2222222, 202406);
    EXPECT_EQ(other.number("KYURYO"), Amount::fromInt(300));
    EXPECT_EQ(dumpPayments().size(), 3);
}

TEST_F(RestoreTest, PrecedenceOfBlockNumberAndAggregatedFlag)
{
    // With File, the flags come from the lines (0/12 and 1/4). With Database, the found record
    // keeps 1/7 and the added one gets 0. With Reset, both get 0.
    const struct {
        Precedence precedence;
        int foundFlg, foundBlock, addedFlg, addedBlock;
    } cases[] = {
        {Precedence::File, 0, 12, 1, 4},
        {Precedence::Database, 1, 7, 0, 0},
        {Precedence::Reset, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each pass drops the record added before and sets the flags of every record to 1 and 7,
        // so every case starts from the same table.
        ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                       QStringLiteral("DELETE FROM SKSYKEI WHERE SYOKCD = 3333333;"
                                                      "UPDATE SKSYKEI SET FLGOUT = 1, SYRFLG = 7;")));
        RestoreChoice choice;
        choice.precedence = c.precedence;
        ASSERT_TRUE(restore({kFound, kNew}, choice).ok());
        auto found = record(1234567, 202404);
        EXPECT_EQ(found.number("FLGOUT"), Amount::fromInt(c.foundFlg)) << int(c.precedence);
        EXPECT_EQ(found.number("SYRFLG"), Amount::fromInt(c.foundBlock)) << int(c.precedence);
        EXPECT_EQ(found.number("KYURYO"), Amount::fromInt(250000)) << "the other fields take the file's values";
        auto added = record(3333333, 202405);
        EXPECT_EQ(added.number("FLGOUT"), Amount::fromInt(c.addedFlg)) << int(c.precedence);
        EXPECT_EQ(added.number("SYRFLG"), Amount::fromInt(c.addedBlock)) << int(c.precedence);
    }
}

TEST_F(RestoreTest, TheMonthOptionTakesOnlyLinesOfTheProcessingMonth)
{
    RestoreChoice choice;
    choice.onlyProcessingMonth = true;
    choice.processingMonth = Amount::fromInt(202405);
    // noMonth and badMonth fail the month test before any other value is read, so the bad amount
    // "x" never refuses the file. The empty last line is skipped the same way, leaving only kNew
    // (202405) stored.
    const QString noMonth = line({{1, "4444444"}, {3, ""}, {5, "E4001"}});
    const QString badMonth = line({{1, "5555555"}, {3, "R0605"}, {5, "E4001"}, {10, "x"}});
    const RestoreResult r = restore({kFound, kNew, noMonth, badMonth, QString()}, choice);
    ASSERT_TRUE(r.ok()) << r.reason().toStdString();
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(record(1234567, 202404).number("KYURYO"), Amount::fromInt(100));
    EXPECT_EQ(record(3333333, 202405).count(), 1);
    EXPECT_EQ(dumpPayments().size(), 3);
}

TEST_F(RestoreTest, RestoringTwiceGivesTheSameTableAndTheLaterOfTwoLinesWins)
{
    const QString shortLine = QStringLiteral("6666666,1,202404,1"); // department and the rest beyond its end
    // A quote in the department is stored unchanged.
    const QString quoted = line({{1, "7777777"}, {2, "1"}, {3, "202404"}, {4, "1"}, {5, "E4'01"}});
    QString later = kNew;
    later.replace(QStringLiteral("1234.5"), QStringLiteral("99"));
    // Count check: the two fixture records, plus four added ones. Those are kNew's, the record of
    // the empty line, whose keys are all null, shortLine's and quoted's; later edits kNew's
    // record. The second run finds each of them again, including the null-key one, through the IS
    // comparison.
    const QStringList file = {kFound, kNew, QString(), shortLine, quoted, later};
    ASSERT_TRUE(restore(file).ok());
    const QStringList once = dumpPayments();
    ASSERT_TRUE(restore(file).ok());
    EXPECT_EQ(dumpPayments(), once);
    EXPECT_EQ(once.size(), 2 + 4);
    EXPECT_EQ(record(3333333, 202405).number("KYURYO"), Amount::fromInt(99));

    auto cut = record(6666666, 202404);
    ASSERT_EQ(cut.count(), 1);
    EXPECT_EQ(cut.text("SYOZOK"), QStringLiteral(" "));
    // V340 and MINZEI come back as 0 for a line cut before them, while KYURYO stays null.
    EXPECT_EQ(cut.number("V340"), Amount());
    EXPECT_EQ(cut.number("MINZEI"), Amount());
    EXPECT_TRUE(cut.table().TBRec(QStringLiteral("KYURYO")).isNull());
    EXPECT_EQ(record(7777777, 202404).text("SYOZOK"), QStringLiteral("E4'01"));
}

TEST_F(RestoreTest, AFileThatCannotBeStoredWholeChangesNothing)
{
    const QStringList before = dumpPayments();
    const struct {
        const char* name;
        QStringList lines;
        LineFault::Kind kind;
        int line, column;
    } cases[] = {
        {"letters in an amount", {kFound, kNew, line({{1, "1"}, {9, "18O"}})}, LineFault::Kind::NotANumber, 3, 9},
        {"a key that is no number", {kNew, line({{1, "12x"}})}, LineFault::Kind::NotANumber, 2, 1},
        {"a marker beyond 16 bits", {line({{1, "1"}, {72, "40000"}})}, LineFault::Kind::DoesNotFit, 1, 72},
        {"an amount beyond the field",
         {line({{1, "1"}, {32, "123456789012.12345"}})},
         LineFault::Kind::DoesNotFit,
         1,
         32},
        // Numbers the getters read as 0: each would store a wrong record.
        {"a staff code of 16 digits", {kNew, line({{1, "1234567890123456"}})}, LineFault::Kind::DoesNotFit, 2, 1},
        {"a resident tax of 20 digits",
         {line({{1, "1"}, {76, "99999999999999999999"}})},
         LineFault::Kind::DoesNotFit,
         1,
         76},
        {"a marker of 20 digits", {line({{1, "1"}, {72, "99999999999999999999"}})}, LineFault::Kind::DoesNotFit, 1, 72},
        {"a municipality code that is no number", {line({{1, "1"}, {77, "13a"}})}, LineFault::Kind::NotANumber, 1, 77},
        {"a fifth fraction digit", {line({{1, "1"}, {10, "1.00001"}})}, LineFault::Kind::DoesNotFit, 1, 10},
    };
    // Every case merges into the same table, so any leftover from a failed case would break the
    // dump comparison of the next.
    for (const auto& c : cases) {
        const RestoreResult r = restore(c.lines);
        ASSERT_TRUE(r.fault) << c.name;
        EXPECT_EQ(r.fault->kind, c.kind) << c.name;
        EXPECT_EQ(r.fault->line, c.line) << c.name;
        EXPECT_EQ(r.fault->column, c.column) << c.name;
        EXPECT_TRUE(r.reason().contains(QStringLiteral("%1 行目").arg(c.line))) << c.name;
        EXPECT_EQ(dumpPayments(), before) << c.name;
    }
    // A non-number in the flags counts only while the file's flags are taken.
    RestoreChoice keep;
    keep.precedence = Precedence::Database;
    // With Database precedence, columns 69 and 70 are never read, so "x" and "y" refuse nothing.
    EXPECT_TRUE(restore({line({{1, "8"}, {69, "x"}, {70, "y"}})}, keep).ok());
}

TEST_F(RestoreTest, AFileCutShortOrNotReadableChangesNothing)
{
    const QStringList before = dumpPayments();
    QByteArray bytes;
    for (const QString& l : {kFound, kNew}) {
        bytes += vek::cp932::encode(l).bytes + "\r\n";
    }
    ASSERT_TRUE(medium.put(paymentLayout().file, bytes.left(bytes.size() - 40)));
    RestoreResult r = merge();
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.fault->kind, LineFault::Kind::CutShort);
    EXPECT_EQ(r.fault->line, 2);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("2 行目の途中で終わっています"))) << r.reason().toStdString();
    EXPECT_EQ(dumpPayments(), before) << "the line stored before the cut is rolled back";

    ASSERT_TRUE(medium.put(paymentLayout().file, bytes + "1,1,202404,1,E\x82"));
    r = merge();
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::Malformed);
    EXPECT_EQ(r.file.line, 3);
    EXPECT_EQ(dumpPayments(), before);

    // What a pulled medium leaves: NUL bytes without a line end, refused at once.
    ASSERT_TRUE(medium.put(paymentLayout().file, bytes + QByteArray(64 * 1024 * 1024, '\0')));
    r = merge();
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::TooLong);
    EXPECT_EQ(r.file.line, 3);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("3 行目"))) << r.reason().toStdString();
    EXPECT_EQ(dumpPayments(), before);

    // A huge value is quoted by its start only.
    const QByteArray big(30000, '8');
    const QString huge = line({{1, "1"}, {9, big.constData()}});
    ASSERT_TRUE(medium.putLines(paymentLayout().file, {huge}));
    r = merge();
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.fault->column, 9);
    EXPECT_LT(r.reason().size(), 300);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("…」"))) << r.reason().toStdString();
    EXPECT_EQ(dumpPayments(), before);

    // An empty file holds no line and no line cut short, so the merge succeeds and stores nothing.
    ASSERT_TRUE(medium.put(paymentLayout().file, ""));
    EXPECT_TRUE(restore({}).ok()) << "an empty file restores nothing";
    EXPECT_EQ(dumpPayments(), before);
}

TEST_F(RestoreTest, ARecordTheDatabaseRefusesHalfWayLeavesTheTableAsItWas)
{
    const QStringList before = dumpPayments();
    // The trigger refuses every insert: kFound's edit goes through, then kNew's add fails with a
    // negative status and the edit is rolled back too.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SKSYKEI "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    const RestoreResult r = restore({kFound, kNew}); // the edit is stored, the add refused
    EXPECT_LT(r.status, 0);
    EXPECT_EQ(dumpPayments(), before) << "rolled back";
    // Closing the database and dumping again shows that no change was left pending.
    db.DAO_DBClose();
    EXPECT_EQ(dumpPayments(), before);
}

TEST(MonthOption, CaptionRightAlignsYearAndMonth)
{
    // The era name is trimmed, and year and month are right-justified to two places: 60401 → yymm
    // 604 → year 6, month 4; 1000101 → 10001 → year 100, which is not cut to two.
    EXPECT_EQ(monthOptionCaption(QStringLiteral("令和    "), Amount::fromInt(60401)),
              QStringLiteral("処理月(令和 6年 4月)のﾃﾞｰﾀのみ復元する"));
    EXPECT_EQ(monthOptionCaption(QStringLiteral("平成"), Amount::fromInt(311201)),
              QStringLiteral("処理月(平成31年12月)のﾃﾞｰﾀのみ復元する"));
    EXPECT_EQ(monthOptionCaption(QStringLiteral("昭和"), Amount::fromInt(1000101)),
              QStringLiteral("処理月(昭和100年 1月)のﾃﾞｰﾀのみ復元する"));
}

TEST_F(RestoreTest, ProcessingMonthOfTheManagementRecord)
{
    Amount month;
    // 0 and the month when found. After the KEY change no record matches, giving -8. After the
    // table is dropped, a different negative status.
    EXPECT_EQ(readProcessingMonth(db, &month), 0);
    EXPECT_EQ(month, Amount::fromInt(202604));
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET KEY = 'OTHER';")));
    EXPECT_EQ(readProcessingMonth(db, &month), -8);
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DROP TABLE SKKANRI;")));
    EXPECT_LT(readProcessingMonth(db, &month), 0);
    EXPECT_NE(readProcessingMonth(db, &month), -8);
}

} // namespace
} // namespace vek985
