// The payment data saved by vek975 and merged back by vek985.

#include "payment_restore.h"
#include "payment_save.h"

#include "backup_format.h"

#include "sample_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using vek::Amount;
using vek::DbValue;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::testing::SampleFixture;
using namespace vek::saverestore;

QString show(const DbValue& v)
{
    return v.isNull() ? QStringLiteral("null")
                      : v.isText() ? QStringLiteral("t:") + v.toText() : QStringLiteral("n:") + v.toAmount().toString();
}

// Every payment record in insertion order, the saved fields of each. With
// asRestored, a value the restore gives back in another form is shown in that
// form: an empty or missing text as a blank, a missing V340, MINZEI or KENSHICD
// as 0.
QList<QStringList> payments(bool asRestored = false)
{
    OpenedTable t(QStringLiteral("VEK.INI"), paymentLayout().table);
    QList<QStringList> rows;
    for (int s = t.table().DAO_RecRead(1); s == 0; s = t.table().DAO_RecRead(2)) {
        QStringList row;
        for (const QString& f : paymentLayout().fields) {
            DbValue v = t.table().TBRec(f);
            if (asRestored && (f == u"SYOZOK" || f == u"KGOKYU") && v.toText().isEmpty()) {
                v = DbValue::text(QStringLiteral(" "));
            }
            if (asRestored && (f == u"V340" || f == u"MINZEI" || f == u"KENSHICD") && v.isNull()) {
                v = DbValue::integer(0);
            }
            row << f + u'=' + show(v);
        }
        rows << row;
    }
    return rows;
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // Beside the sample records: nulls, full-width texts and a quote in a key.
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KGOKYU, KYURYO, NENFUS, ZEIRT2, "
                           "V340, MINZEI, KENSHICD) VALUES "
                           "(1000001, 1, 202604, 1, 'E4''01', '２級', 1234.5, -3000, 0.1021, NULL, NULL, NULL),"
                           "(1000008, 5, 202612, 0, 'E5001', NULL, NULL, NULL, NULL, 2, 1500, 27100);")));
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db.DAO_DBOpen(), 0);
    }

    QString backupPath() const { return data.mediaDir() + u'/' + paymentLayout().file; }

    void restore(const vek985::RestoreChoice& choice = {})
    {
        const auto merged = vek985::mergeBackupFile(db, backupPath(), choice);
        ASSERT_TRUE(merged.ok()) << merged.reason().toStdString() << merged.status;
    }

    SampleFixture data;
    vek::clsDbAccess db;
};

TEST_F(RoundTripTest, SavedEmptiedAndRestoredGivesBackEveryRecordFieldByField)
{
    const QList<QStringList> before = payments(true);
    ASSERT_GT(before.size(), 100);
    const vek975::SaveResult saved = vek975::saveBackupFiles(db, data.mediaDir() + u'/');
    ASSERT_TRUE(saved.ok()) << saved.file.text().toStdString();

    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYKEI;")));
    restore();
    const QList<QStringList> after = payments();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i], before[i]) << "record " << i;
    }
    // A null number stays null; the full-width grade and the quoted department come back.
    const QStringList special = after[after.size() - 2];
    EXPECT_TRUE(special.contains(QStringLiteral("SYOZOK=t:E4'01")));
    EXPECT_TRUE(special.contains(QStringLiteral("KGOKYU=t:２級")));
    EXPECT_TRUE(special.contains(QStringLiteral("KENKO=null")));
    EXPECT_TRUE(special.contains(QStringLiteral("ZEIRT2=n:0.1021")));
    EXPECT_TRUE(special.contains(QStringLiteral("V340=n:0")));

    restore();
    EXPECT_EQ(payments(), after) << "restoring twice gives the same table";
}

TEST_F(RoundTripTest, OnlyTheProcessingMonthComesBackWithTheMonthOption)
{
    ASSERT_TRUE(vek975::saveBackupFiles(db, data.mediaDir() + u'/').ok());
    const int month = data.facts().processingMonth;
    const auto countOf = [] (const QString& criteria, const vek::DbParams& p) {
        return OpenedTable(QStringLiteral("VEK.INI"), paymentLayout().table, criteria, p).count();
    };
    const auto inMonth = countOf(QStringLiteral("SKYUYM = ?"), {DbValue::integer(month)});
    ASSERT_GT(inMonth, 0);
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYKEI;")));
    vek985::RestoreChoice choice;
    choice.onlyProcessingMonth = true;
    choice.processingMonth = Amount::fromInt(month);
    restore(choice);
    EXPECT_EQ(countOf({}, {}), inMonth);
    EXPECT_EQ(countOf(QStringLiteral("SKYUYM = ?"), {DbValue::integer(month)}), inMonth);
}

// The one pass stores each line as it reads it: a refused line after every
// saved record (or a file cut short in its last line) rolls all of them back.
TEST_F(RoundTripTest, ARefusedLastLineLeavesEveryRecordAsItWas)
{
    ASSERT_TRUE(vek975::saveBackupFiles(db, data.mediaDir() + u'/').ok());
    // Records the file would change: the flags reset, a salary altered.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKSYKEI SET FLGOUT = 1, SYRFLG = 9, KYURYO = 1;")));
    const QList<QStringList> before = payments();
    QFile file(backupPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const int lines = static_cast<int>(saved.count('\n'));
    ASSERT_EQ(lines, before.size());

    vek985::RestoreChoice reset;
    reset.precedence = vek985::Precedence::Reset;
    const struct {
        const char* name;
        QByteArray bytes;
        LineFault::Kind kind;
        int line;
    } cases[] = {
        {"a salary that is no number", saved + "9999999,1,202604,1,E4001,1,1,1,1,12x\r\n", LineFault::Kind::NotANumber, lines + 1},
        {"a file cut short", saved.left(saved.size() - 2), LineFault::Kind::CutShort, lines},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const auto merged = vek985::mergeBackupFile(db, backupPath(), reset);
        ASSERT_TRUE(merged.fault) << c.name;
        EXPECT_EQ(merged.fault->kind, c.kind) << c.name;
        EXPECT_EQ(merged.fault->line, c.line) << c.name;
        EXPECT_EQ(merged.status, 0) << c.name;
        EXPECT_EQ(payments(), before) << c.name;
    }
}

} // namespace
