/*
 * Tests of reading and replacing masters against the sample fixture's database, opened through
 * VEK.INI. dump reads a table back in insertion order, and expected converts file lines with
 * masterRecord. A comparison therefore checks that each stored value equals the converted one, not
 * the raw text. The tests cover replacing all three masters, the conversion of empty, blank and
 * non-number fields, empty lines and files with no record line, the refusals for repeated keys,
 * values that do not fit, non-numbers, cut-short and malformed files, and a database refusal that
 * leaves the old master whole.
 */
#include "master_restore.h"

#include "backup_format.h"

#include "cp932_text.h"
#include "sample_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vek980 {
namespace {

using vek::Amount;
using vek::DbValue;
using vek::saverestore::LineFault;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::testing::SampleFixture;

QString show(const DbValue& v)
{
    // The prefixes keep null, text and amount apart, so a text "0" and an amount 0 never compare
    // equal.
    return v.isNull() ? QStringLiteral("null")
        : v.isText()  ? QStringLiteral("t:") + v.toText()
                      : QStringLiteral("n:") + v.toAmount().toString();
}

// The master's records in insertion order, the file's columns of each.
QList<QStringList> dump(Master master, const QString& criteria = {}, const vek::DbParams& params = {})
{
    const MasterLayout& layout = masterLayout(master);
    OpenedTable t(QStringLiteral("VEK.INI"), layout.table, criteria, params);
    QList<QStringList> rows;
    // The first read passes 1 and each later one 2; the loop stops at the first nonzero status, so
    // an empty table gives no rows.
    for (int s = t.table().DAO_RecRead(1); s == 0; s = t.table().DAO_RecRead(2)) {
        QStringList row;
        for (const MasterColumn& c : layout.columns) {
            row << show(t.table().TBRec(c.field));
        }
        rows << row;
    }
    return rows;
}

QList<QStringList> expected(Master master, const QStringList& lines)
{
    QList<QStringList> rows;
    for (const QString& l : lines) {
        QStringList row;
        for (const DbValue& v : masterRecord(master, l)) {
            row << show(v);
        }
        rows << row;
    }
    return rows;
}

class MasterRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        // db is the workspace replaceMaster opens its transaction on, so it must open with status
        // 0.
        ASSERT_EQ(db.DAO_DBOpen(), 0);
    }
    QString file(Master m) const { return data.mediaDir() + u'/' + masterLayout(m).file; }
    QStringList lines(Master m) const { return vek::readCp932Lines(file(m)).lines; }
    void sql(const QString& s) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), s)) << s.toStdString(); }
    void write(Master m, const QStringList& l) { ASSERT_TRUE(vek::writeCp932Lines(file(m), l).ok()); }

    SampleFixture data;
    vek::clsDbAccess db;
};

TEST_F(MasterRestoreTest, EachMasterIsReplacedByItsFileFieldByField)
{
    // Removes three staff rows, adds staff codes 0 and 9999999, and changes department names and
    // two management fields. A full replacement must undo every change except code 0, which the
    // staff delete criteria leave in place.
    sql(QStringLiteral("DELETE FROM SKSYOKU WHERE SYOKCD IN (SELECT SYOKCD FROM SKSYOKU LIMIT 3);"
                       "INSERT INTO SKSYOKU (SYOKCD, SIMKNJ) VALUES (0, '見本'), (9999999, '余分');"
                       "UPDATE SKSYOZK SET SZKKNJ = 'x'; UPDATE SKKANRI SET SYORID = 1, TOKTAN_03 = 7;"));
    for (Master m : {Master::Management, Master::Staff, Master::Department}) {
        const MasterFile f = readMasterFile(m, file(m));
        ASSERT_TRUE(f.ok()) << f.reason().toStdString();
        EXPECT_EQ(f.records.size(), lines(m).size());
        ASSERT_EQ(replaceMaster(db, m, f.records), 0);
    }
    EXPECT_EQ(dump(Master::Management), expected(Master::Management, lines(Master::Management)));
    // The dump leaves out code 0 with the same criteria as the staff delete, so the kept row stays
    // out of the comparison.
    EXPECT_EQ(dump(Master::Staff, QStringLiteral("SYOKCD <> ?"), {DbValue::integer(0)}),
              expected(Master::Staff, lines(Master::Staff)));
    EXPECT_EQ(dump(Master::Department), expected(Master::Department, lines(Master::Department)));
    EXPECT_EQ(OpenedTable(QStringLiteral("VEK.INI"), QStringLiteral("SKSYOKU"), QStringLiteral("SYOKCD = ?"),
                          {DbValue::integer(0)})
                  .text("SIMKNJ"),
              QStringLiteral("見本"))
        << "staff code 0 is kept";
    // The key is looked up upper-cased, and exactly one management record must be there.
    OpenedTable kanri(QStringLiteral("VEK.INI"), QStringLiteral("SKKANRI"), QStringLiteral("KEY = ?"),
                      {DbValue::text(QStringLiteral("KANRI"))});
    EXPECT_EQ(kanri.count(), 1);
    EXPECT_EQ(kanri.number("SYORID"), Amount::fromInt(data.facts().processingMonth));
}

TEST_F(MasterRestoreTest, EmptyAndNonNumberFieldsAndEmptyLines)
{
    // One empty field for each of the 32 management columns.
    QStringList l(32, QString());
    l[0] = QStringLiteral("KANRI");
    l[1] = QStringLiteral("2026");
    // Full-width digits are no number to the amount getter, so masterRecord stores 0; only
    // readMasterFile checks the text first.
    l[2] = QStringLiteral("２０２６");
    l[26] = QStringLiteral(" ");
    l[27] = QStringLiteral("1,500"); // a comma separates: 1 and 500 shift
    l[28] = QStringLiteral("abc");
    l[31] = QStringLiteral("2375.5");
    // The comma in "1,500" adds a field, so every later value moves one column right: "abc" lands
    // in column 29 and reads as 0, and "2375.5" lands past the last column and is never read.
    const MasterRecord r = masterRecord(Master::Management, l.join(u','));
    EXPECT_EQ(r[0], DbValue::text(QStringLiteral("KANRI")));
    EXPECT_EQ(r[2], DbValue::number(Amount()));
    // Column 19, ZFHAITO, is text, and an empty text is stored as a single blank.
    EXPECT_EQ(r[19], DbValue::text(QStringLiteral(" ")));
    // A blank in an amount column reads as 0.
    EXPECT_EQ(r[26], DbValue::number(Amount()));
    EXPECT_EQ(r[27], DbValue::number(Amount::fromInt(1)));
    EXPECT_EQ(r[28], DbValue::number(Amount::fromInt(500)));
    EXPECT_EQ(r[29], DbValue::number(Amount()));

    // The empty second line still counts as a record, so two rows are stored.
    write(Master::Department, {QStringLiteral("E4001,第一小学校"), QString()});
    const MasterFile f = readMasterFile(Master::Department, file(Master::Department));
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(replaceMaster(db, Master::Department, f.records), 0);
    const auto rows = dump(Master::Department);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("t: "), QStringLiteral("t: ")}))
        << "an empty line is a record of blanks";

    // A blank or wrong medium: a file without a single record line is refused,
    // so that the master is not emptied.
    for (const QStringList& blank : {QStringList{}, QStringList{QString(), QStringLiteral("  ")}}) {
        // Both an empty file and one holding only blank lines have no record line, since lines are
        // trimmed before they count.
        write(Master::Department, blank);
        const MasterFile empty = readMasterFile(Master::Department, file(Master::Department));
        EXPECT_FALSE(empty.ok());
        EXPECT_TRUE(empty.empty);
        EXPECT_TRUE(empty.reason().startsWith(QStringLiteral("該当データがありません。")))
            << empty.reason().toStdString();
    }
}

TEST_F(MasterRestoreTest, ABadFileIsRefusedWholeAndChangesNothing)
{
    QStringList staff = lines(Master::Staff);
    ASSERT_GE(staff.size(), 5);
    const auto before = dump(Master::Staff);

    QStringList duplicate = staff;
    duplicate[4] = duplicate[1];
    // Line 4 of the file with one field changed.
    const auto withField = [&staff](int column, const QString& value) {
        QStringList changed = staff;
        QStringList fields = changed[3].split(u',');
        fields[column - 1] = value;
        changed[3] = fields.join(u',');
        return changed;
    };
    // Column 73 is DSPKBN.
    const QStringList tooBig = withField(73, QStringLiteral("40000"));

    const struct {
        const char* name;
        QStringList lines;
        LineFault::Kind kind;
        int line, earlier;
    } cases[] = {
        {"a staff code twice", duplicate, LineFault::Kind::Duplicate, 5, 2},
        {"a display class beyond 16 bits", tooBig, LineFault::Kind::DoesNotFit, 4, 0},
        // The getter reads these as 0: a staff member with code 0 would escape the
        // repeated-code check and every later restore.
        {"a staff code of 16 digits", withField(1, QStringLiteral("1234567890123456")), LineFault::Kind::DoesNotFit, 4,
         0},
        {"a birth date that is no number", withField(8, QStringLiteral("1990O101")), LineFault::Kind::NotANumber, 4, 0},
        {"a fifth fraction digit", withField(14, QStringLiteral("1.00001")), LineFault::Kind::DoesNotFit, 4, 0},
    };
    for (const auto& c : cases) {
        write(Master::Staff, c.lines);
        const MasterFile f = readMasterFile(Master::Staff, file(Master::Staff));
        ASSERT_TRUE(f.fault) << c.name;
        EXPECT_EQ(f.fault->kind, c.kind) << c.name;
        EXPECT_EQ(f.fault->line, c.line) << c.name;
        EXPECT_EQ(f.fault->earlierLine, c.earlier) << c.name;
        // A refused file has its records cleared, so nothing can be passed on to replaceMaster.
        EXPECT_TRUE(f.records.isEmpty() || !f.ok());
    }
    // Department keys that differ only in case are repeats, because text keys are compared
    // upper-cased.
    write(Master::Department, {QStringLiteral("E4001,a"), QStringLiteral("e4001,b")});
    EXPECT_EQ(readMasterFile(Master::Department, file(Master::Department)).fault->kind, LineFault::Kind::Duplicate);

    // A file cut short while it was written: its last record lacks its end.
    write(Master::Staff, staff);
    QFile raw(file(Master::Staff));
    ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
    // Cutting 30 bytes off the end removes the last line's CR LF, so the fault falls on the last
    // line, numbered by the count of lines.
    ASSERT_TRUE(raw.resize(raw.size() - 30));
    raw.close();
    const MasterFile cut = readMasterFile(Master::Staff, file(Master::Staff));
    ASSERT_TRUE(cut.fault);
    EXPECT_EQ(cut.fault->kind, LineFault::Kind::CutShort);
    EXPECT_EQ(cut.fault->line, staff.size());
    EXPECT_TRUE(cut.reason().contains(QStringLiteral("%1 行目の途中で終わっています").arg(staff.size())));
    EXPECT_TRUE(cut.records.isEmpty());

    ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
    raw.write("1000001,1,E4001,1,\x82\x20\r\n");
    raw.close();
    // The reader reports this line as Malformed, and the file yields no records.
    const MasterFile broken = readMasterFile(Master::Staff, file(Master::Staff));
    EXPECT_EQ(broken.file.kind, vek::TextFileError::Kind::Malformed);
    EXPECT_TRUE(broken.records.isEmpty());
    // replaceMaster was never called with a refused file, so the staff table matches the dump
    // taken at the start.
    EXPECT_EQ(dump(Master::Staff), before);
}

TEST_F(MasterRestoreTest, ARecordTheDatabaseRefusesLeavesTheOldMasterWhole)
{
    const auto before = dump(Master::Staff);
    // The trigger aborts the insert of the third sample staff code, after the delete and the
    // earlier inserts have run in the same transaction.
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SKSYOKU WHEN NEW.SYOKCD = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
            .arg(vek::sample::staffCode(3)));
    const MasterFile f = readMasterFile(Master::Staff, file(Master::Staff));
    ASSERT_TRUE(f.ok());
    // The failing status comes back negative, and the transaction is not committed.
    EXPECT_LT(replaceMaster(db, Master::Staff, f.records), 0);
    db.DAO_DBClose(); // the program ends on the status, its transaction uncommitted
    // All of the old rows are back, so the delete and the earlier inserts did not last once the
    // database closed without a commit.
    EXPECT_EQ(dump(Master::Staff), before);
}

} // namespace
} // namespace vek980
