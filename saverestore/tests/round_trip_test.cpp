// The payment data saved by vek975 and merged back by vek985.

#include "payment_restore.h"
#include "payment_save.h"

#include "backup_format.h"
#include "backup_value.h"

#include "cp932_text.h"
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
        : v.isText()  ? QStringLiteral("t:") + v.toText()
                      : QStringLiteral("n:") + v.toAmount().toString();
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

// The records after a restore are the records before it, value for value, in order.
void expectSameRecords(const QList<QStringList>& after, const QList<QStringList>& before)
{
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i], before[i]) << "record " << i;
    }
}

// Every value of the block records, field by field.
QList<QStringList> blocks()
{
    OpenedTable t(QStringLiteral("VEK.INI"), blockLayout().table, blockLayout().criteria, blockLayout().params);
    QList<QStringList> rows;
    for (int s = t.table().DAO_RecRead(1); s == 0; s = t.table().DAO_RecRead(2)) {
        QStringList row;
        for (const QString& f : blockLayout().fields) {
            row << f + u'=' + show(t.table().TBRec(f));
        }
        rows << row;
    }
    return rows;
}

// Every character code page 932 holds, as it reads it, but those that end a
// value or a line (comma, CR, LF) and NUL, which the restore reads as damage.
QString everyCharacter()
{
    QString all;
    const auto take = [&](QByteArrayView bytes) {
        const auto text = vek::cp932::decode(bytes);
        if (text && text->size() == 1 && !QStringView(u",\r\n").contains(text->front()) && text->front() != u'\0') {
            all += *text;
        }
    };
    for (int b = 0; b < 0x100; ++b) {
        const char one = static_cast<char>(b);
        take(QByteArrayView(&one, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC && (lead <= 0x9F || lead >= 0xE0); ++trail) {
            const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
            take(QByteArrayView(two, 2));
        }
    }
    return all;
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // Beside the sample records: nulls, full-width texts and a quote in a key.
        ASSERT_TRUE(DbFixture::execSql(
            data.mainDbPath(),
            QStringLiteral(
                "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KGOKYU, KYURYO, NENFUS, ZEIRT2, "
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
    ASSERT_TRUE(saved.ok()) << saved.file.text().toStdString() << saved.valueFault.toStdString();

    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYKEI;")));
    restore();
    const QList<QStringList> after = payments();
    expectSameRecords(after, before);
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

// Every field at the edges a record can hold: the most digits either side of
// zero, the finest fractions, nulls and empty texts, the longest texts a line
// carries, full-width and half-width kana and every character of the code page.
TEST_F(RoundTripTest, EveryFieldAtItsEdgesComesBackValueForValue)
{
    const BackupLayout& layout = paymentLayout();
    // The numbers of a record at one edge; the texts given apart.
    const auto edgeRow = [&](qint64 staff, const char* number, const char* marker, const QString& department,
                             const QString& grade) {
        QStringList values;
        for (const BackupColumn& c : layout.columns) {
            values << (c.field == u"SYOKCD"                      ? QString::number(staff)
                           : c.field == u"SYOZOK"                ? department
                           : c.field == u"KGOKYU"                ? grade
                           : c.kind == vek::db::FieldKind::Int16 ? QString::fromLatin1(marker)
                                                                 : QString::fromLatin1(number));
        }
        return QStringLiteral("INSERT INTO SKSYKEI (%1) VALUES (%2);").arg(layout.fields.join(u','), values.join(u','));
    };
    const auto literal = [](const QString& text) {
        return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
    };

    // The longest texts: full-width and half-width kana that fill the line to
    // the last byte the restore reads.
    // 73 amounts of 15 digits, the marker of 5, the staff code of 7 and the commas.
    const qsizetype numberBytes = 73 * 15 + 5 + 7 + kPaymentColumns - 1;
    const qsizetype textBytes = layout.maxLineBytes() - numberBytes;
    const QString kana = QStringLiteral("アイウエオｱｲｳｴｵﾞﾟ");
    QString department = QStringLiteral("E");
    while (vek::cp932::encode(department).bytes.size() + 2 <= textBytes / 2) {
        department += kana[department.size() % kana.size()];
    }
    QString grade;
    while (vek::cp932::encode(department + grade).bytes.size() < textBytes) {
        grade += kana[5 + grade.size() % 7];
    }
    QString sql = edgeRow(9999999, "922337203685477", "32767", literal(department), literal(grade))
        + edgeRow(-9999999, "-922337203685477", "-32768", QStringLiteral("''"), QStringLiteral("NULL"))
        + edgeRow(8888888, "99999999999.9999", "0", QStringLiteral("'  E0001 '"), QStringLiteral("' '"))
        + edgeRow(-8888888, "-0.0001", "-1", QStringLiteral("'\"E''4\"'"), QStringLiteral("'　２級　'"))
        + QStringLiteral("INSERT INTO SKSYKEI (SYOKCD) VALUES (NULL);");
    const QString characters = everyCharacter();
    ASSERT_GT(characters.size(), 9000);
    constexpr qsizetype kChunk = 2000;
    for (qsizetype at = 0; at < characters.size(); at += 2 * kChunk) {
        sql += edgeRow(7000000 + at, "1", "1", literal(characters.mid(at, kChunk)),
                       literal(characters.mid(at + kChunk, kChunk)));
    }
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), sql));
    const QList<QStringList> before = payments(true);

    // The block record at its edges too: no program restores it, so its file is
    // read back by the rule the restore reads every backup value by.
    QStringList blockValues;
    const char* edges[] = {"922337203685477", "-922337203685477", "99999999999.9999", "-0.0001", "NULL", "0", "1.5"};
    for (int c = 0; c < kBlockColumns; ++c) {
        blockValues << blockLayout().fields[c] + QStringLiteral(" = ")
                + QString::fromLatin1(edges[c % std::size(edges)]);
    }
    ASSERT_TRUE(
        DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKBLOCK SET %1;").arg(blockValues.join(u','))));
    const QList<QStringList> blocksBefore = blocks();
    ASSERT_EQ(blocksBefore.size(), 1);

    const vek975::SaveResult saved = vek975::saveBackupFiles(db, data.mediaDir() + u'/');
    ASSERT_TRUE(saved.ok()) << saved.valueFault.toStdString() << saved.file.text().toStdString();
    QFile file(backupPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qsizetype longest = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        longest = std::max(longest, line.size() - 1);
    }
    EXPECT_EQ(longest, layout.maxLineBytes()) << "a line of the longest texts a line carries";

    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKSYKEI; DELETE FROM SKBLOCK;")));
    restore();
    const QList<QStringList> after = payments();
    expectSameRecords(after, before);

    const auto lines = vek::readCp932Lines(data.mediaDir() + u'/' + blockLayout().file, blockLayout().maxLineBytes());
    ASSERT_TRUE(lines.error.ok()) << lines.error.text().toStdString();
    ASSERT_EQ(lines.lines.size(), 1);
    const QStringList values = lines.lines.front().split(kValueSeparator);
    ASSERT_EQ(values.size(), kBlockColumns);
    {
        vek::clsTbAccess block;
        block.setTBDatabase(db.DBDatabase());
        block.setTBNameString(blockLayout().table);
        ASSERT_GE(block.DAO_TableOpen(QString(), QString()), 0);
        ASSERT_EQ(block.DAO_AddNew(), 0);
        ASSERT_EQ(block.setTBRec(QStringLiteral("KEY"), blockLayout().params.front()), 0);
        for (int c = 0; c < kBlockColumns; ++c) {
            DbValue value;
            ASSERT_FALSE(readBackupValue(blockLayout().columns[c], values[c], &value)) << c;
            ASSERT_EQ(block.setTBRec(blockLayout().fields[c], value), 0) << c;
        }
        ASSERT_EQ(block.DAO_Update(), 0);
        block.DAO_TableClose();
    }
    EXPECT_EQ(blocks(), blocksBefore);
}

TEST_F(RoundTripTest, OnlyTheProcessingMonthComesBackWithTheMonthOption)
{
    ASSERT_TRUE(vek975::saveBackupFiles(db, data.mediaDir() + u'/').ok());
    const int month = data.facts().processingMonth;
    const auto countOf = [](const QString& criteria, const vek::DbParams& p) {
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
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("UPDATE SKSYKEI SET FLGOUT = 1, SYRFLG = 9, KYURYO = 1;")));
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
        {"a salary that is no number", saved + "9999999,1,202604,1,E4001,1,1,1,1,12x\r\n", LineFault::Kind::NotANumber,
         lines + 1},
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
