/*
 * Tests saveBackupFiles and chooseMediumStep against a database fixture and a temporary medium
 * directory. Row pairs each payment field's SQL literal with its expected file text, so insertSql
 * and expectedLine build an INSERT and the matching CSV line in the layout's field order. SaveTest
 * opens the database for each test. FailedSaveTest adds an older block file and two records, and
 * expectNothingNew checks after each failure that only the older files remain. A file size limit
 * makes the medium fill up part-way through a write.
 */
#include "payment_save.h"

#include "backup_format.h"

#include "cp932_text.h"
#include "db_fixture.h"
#include "file_size_limit.h"
#include "medium_fixture.h"
#include "removable_media.h"
#include "shared_messages.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace vek975 {
namespace {

using vek::testing::DbFixture;
using vek::testing::MediumFixture;
using namespace vek::saverestore;

// A payment record given as SQL literals by field; every other field of the
// backup columns is NULL. The expected backup line comes with it.
struct Row {
    QMap<QString, QString> sql;  // field -> SQL literal
    QMap<QString, QString> text; // field -> value text in the file
};

// A field missing from row.sql goes in as NULL, so the INSERT always lists every layout field in
// order.
QString insertSql(const Row& row)
{
    QStringList values;
    for (const QString& f : paymentLayout().fields) {
        values << row.sql.value(f, QStringLiteral("NULL"));
    }
    return QStringLiteral("INSERT INTO SKSYKEI (%1) VALUES (%2);")
        .arg(paymentLayout().fields.join(u','), values.join(u','));
}

// A field missing from row.text gives an empty value, which is how a NULL appears in the line: two
// commas in a row.
QString expectedLine(const Row& row)
{
    QStringList values;
    for (const QString& f : paymentLayout().fields) {
        values << row.text.value(f);
    }
    return values.join(u',');
}

// Each field first gets its position times 100 (100, 200, 300, ...). Some are then replaced by a
// staff code, a text, a full-width grade and numbers of varied sign and scale.
Row fullRow()
{
    Row r;
    int n = 0;
    for (const QString& f : paymentLayout().fields) {
        ++n;
        r.sql[f] = QString::number(n * 100);
        r.text[f] = QString::number(n * 100);
    }
    r.sql[QStringLiteral("SYOKCD")] = QStringLiteral("1234567");
    r.text[QStringLiteral("SYOKCD")] = QStringLiteral("1234567");
    r.sql[QStringLiteral("SYOZOK")] = QStringLiteral("'E4001'");
    r.text[QStringLiteral("SYOZOK")] = QStringLiteral("E4001");
    r.sql[QStringLiteral("KGOKYU")] = QStringLiteral("'２級'");
    r.text[QStringLiteral("KGOKYU")] = QStringLiteral("２級");
    const QList<QPair<const char*, const char*>> numbers = {
        {"KYURYO", "1234.50"}, {"ZEIRT2", "0.1021"}, {"NENFUS", "-3000"}, {"KMZRIT", "12.5"}, {"SYRFLG", "0"}};
    for (const auto& [field, literal] : numbers) {
        r.sql[field] = literal;
        // The expected text is Amount's own printing of the parsed literal, matching how numbers
        // are written.
        r.text[field] = vek::Amount::parse(QString::fromLatin1(literal))->toString();
    }
    // The trailing zero of 1234.50 is not written.
    r.text[QStringLiteral("KYURYO")] = QStringLiteral("1234.5");
    return r;
}

// Only SYOKCD and SYOZOK hold values; the blanks around E0012 must reach the file unchanged.
Row sparseRow()
{
    Row r;
    r.sql[QStringLiteral("SYOKCD")] = QStringLiteral("7");
    r.text[QStringLiteral("SYOKCD")] = QStringLiteral("7");
    r.sql[QStringLiteral("SYOZOK")] = QStringLiteral("' E0012 '");
    r.text[QStringLiteral("SYOZOK")] = QStringLiteral(" E0012 ");
    r.sql[QStringLiteral("KGOKYU")] = QStringLiteral("NULL");
    r.sql[QStringLiteral("V340")] = QStringLiteral("NULL");
    return r;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        db.setDBIniNameString(QStringLiteral("VEK.INI"));
        // The database is opened through the fixture's VEK.INI, and 0 means success.
        ASSERT_EQ(db.DAO_DBOpen(), 0);
    }
    void sql(const QString& text) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), text)) << text.toStdString(); }
    // Encodes each line as code page 932 and ends it with CR LF, as the backup files are compared
    // byte for byte.
    QByteArray cp932(const QStringList& lines)
    {
        QByteArray out;
        for (const QString& l : lines) {
            out += vek::cp932::encode(l).bytes + "\r\n";
        }
        return out;
    }

    DbFixture data;
    MediumFixture medium;
    vek::clsDbAccess db;
};

TEST_F(SaveTest, WritesEveryRecordAndTheBlockRecordInTheFileLayout)
{
    const Row a = fullRow();
    const Row b = sparseRow();
    sql(insertSql(a) + insertSql(b));
    // Sets a few fields of the block row. CNT_45 becomes NULL and every field left unset is
    // expected as 0.
    sql(QStringLiteral("UPDATE SKBLOCK SET SSYOZK_01 = 4001, ESYOZK_01 = 4999, CNT_01 = 12, KYUSYU_01 = 1, "
                       "KYUSYU_45 = 2.5, CNT_45 = NULL;"));

    const SaveResult r = saveBackupFiles(db, medium.root());
    ASSERT_TRUE(r.ok()) << r.file.text().toStdString();

    const QByteArray payments = medium.bytes(paymentLayout().file);
    EXPECT_EQ(payments, cp932({expectedLine(a), expectedLine(b)}));
    const QList<QByteArray> lines = payments.split('\n');
    // 76 commas means all 77 columns are present, even when almost all are NULL.
    EXPECT_EQ(lines[1].count(','), 76) << "a record of nulls still has every column";
    EXPECT_TRUE(lines[1].startsWith("7,,,,")) << lines[1].toStdString();

    // 180 columns make 45 groups of four, in the order SSYOZK, ESYOZK, CNT, KYUSYU. Group 45
    // starts at 176, so CNT_45 is column 178 and KYUSYU_45 is column 179.
    QStringList block(180, QStringLiteral("0"));
    block[0] = QStringLiteral("4001");
    block[1] = QStringLiteral("4999");
    block[2] = QStringLiteral("12");
    block[3] = QStringLiteral("1");
    block[178] = QString();
    block[179] = QStringLiteral("2.5");
    EXPECT_EQ(medium.bytes(blockLayout().file), cp932({block.join(u',')}));
    EXPECT_EQ(medium.entries(), (QStringList{blockLayout().file, paymentLayout().file})) << "no temporary file stays";
}

TEST_F(SaveTest, EmptyTablesGiveEmptyFilesAndTwoBlockRecordsTwoLines)
{
    // With SKBLOCK empty, both files are still created, with no bytes at all.
    sql(QStringLiteral("DELETE FROM SKBLOCK;"));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    EXPECT_TRUE(medium.exists(paymentLayout().file));
    EXPECT_EQ(medium.bytes(paymentLayout().file), QByteArray());
    EXPECT_TRUE(medium.exists(blockLayout().file));
    EXPECT_EQ(medium.bytes(blockLayout().file), QByteArray());

    // Only rows keyed 'BLOCK' are expected in the file, in the order inserted; the 'OTHER' row
    // with 2 is left out.
    sql(QStringLiteral("INSERT INTO SKBLOCK (KEY, SSYOZK_01) VALUES ('BLOCK', 1), ('OTHER', 2), ('BLOCK', 3);"));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    const QList<QByteArray> lines = medium.bytes(blockLayout().file).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line end
    EXPECT_TRUE(lines[0].startsWith("1,"));
    EXPECT_TRUE(lines[1].startsWith("3,"));
}

TEST_F(SaveTest, AnOlderFileOfAnyCaseIsReplaced)
{
    // The save writes over the lower-case entry and keeps its name, leaving no second payment
    // file.
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), "old\r\n"));
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "keep"));
    sql(insertSql(sparseRow()));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    EXPECT_EQ(medium.entries(),
              (QStringList{QStringLiteral("OTHER.TXT"), blockLayout().file, QStringLiteral("sksykei.csv")}));
    EXPECT_EQ(medium.bytes(QStringLiteral("sksykei.csv")), cp932({expectedLine(sparseRow())}));
    EXPECT_EQ(medium.bytes(QStringLiteral("OTHER.TXT")), "keep");
}

// A save that fails leaves no file of its own on the medium and the earlier
// backup files as they were.
class FailedSaveTest : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // An older block file whose content every failed save must leave unchanged.
        ASSERT_TRUE(medium.put(blockLayout().file, "older block\r\n"));
        sql(insertSql(fullRow()) + insertSql(sparseRow()));
    }
    // Only the two backup names may remain. Any other entry is something a failed save left
    // behind.
    void expectNothingNew()
    {
        EXPECT_EQ(medium.bytes(blockLayout().file), "older block\r\n");
        for (const QString& e : medium.entries()) {
            EXPECT_TRUE(e == blockLayout().file || e == paymentLayout().file) << "left behind: " << e.toStdString();
        }
    }
};

TEST_F(FailedSaveTest, AFullMediumIsReportedWithTheFileNameAndLeavesNothingHalfWritten)
{
    // A block record longer than the payment lines: the medium fills up during the second file.
    QStringList fields;
    for (const QString& f : blockLayout().fields) {
        fields << f + QStringLiteral(" = 123456789");
    }
    sql(QStringLiteral("UPDATE SKBLOCK SET %1;").arg(fields.join(u',')));
    // A first save without a limit measures the payment file, so the second case's limit can fall
    // inside the block file.
    const qint64 paymentBytes = [&] {
        EXPECT_TRUE(saveBackupFiles(db, medium.root()).ok());
        return QFileInfo(medium.path(paymentLayout().file)).size();
    }();
    // The block file must be more than 100 bytes longer than the payment file. Then a limit of the
    // payment size plus 50 lets the payment file finish and stops the block file.
    ASSERT_GT(QFileInfo(medium.path(blockLayout().file)).size(), paymentBytes + 100);
    ASSERT_TRUE(medium.put(paymentLayout().file, "older payments\r\n"));
    ASSERT_TRUE(medium.put(blockLayout().file, "older block\r\n"));

    // The file size limit stands in for a medium that fills up during the write.
    const struct {
        rlim_t limit;
        const QString& file;
    } cases[] = {{200, paymentLayout().file}, {static_cast<rlim_t>(paymentBytes + 50), blockLayout().file}};
    for (const auto& c : cases) {
        vek::testing::FileSizeLimit limit(c.limit);
        ASSERT_TRUE(limit.ok());
        const SaveResult r = saveBackupFiles(db, medium.root());
        // The limit is lifted right after the save, so the checks below run without it.
        limit.lift();

        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::MediumFull);
        EXPECT_EQ(r.file.path, medium.path(c.file)) << "the file the clerk knows, not the temporary one";
        EXPECT_TRUE(r.file.text().contains(c.file)) << r.file.text().toStdString();
        EXPECT_FALSE(r.file.text().contains(QStringLiteral(".new"))) << r.file.text().toStdString();
        EXPECT_EQ(medium.bytes(paymentLayout().file), "older payments\r\n");
        expectNothingNew();
    }
}

TEST_F(FailedSaveTest, AFileThatCannotBePutInPlaceIsReported)
{
    // The payment rename fails first. Both temporary files are then dropped and the older block
    // file stays.
    ASSERT_TRUE(QDir(medium.root()).mkdir(paymentLayout().file)); // a folder holds the name
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::WriteFailed);
    EXPECT_TRUE(QFileInfo(medium.path(paymentLayout().file)).isDir());
    expectNothingNew();
}

TEST_F(FailedSaveTest, AMediumThatIsGoneIsReported)
{
    // A folder below the root that does not exist makes opening the first temporary file fail.
    const SaveResult r = saveBackupFiles(db, medium.root() + QStringLiteral("pulled/"));
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::WriteFailed);
    expectNothingNew();
}

// A stored value that the restore could not take back as it is stops the save
// before anything on the medium is replaced, naming the record and the field.
TEST_F(FailedSaveTest, AValueTheRestoreCannotTakeBackStopsTheSave)
{
    // A quoted text of csvLineBound(kPaymentColumns) x characters, expected to be refused as too
    // long.
    const QString longest = QStringLiteral("'%1'").arg(QString(vek::csvLineBound(kPaymentColumns), u'x'));
    const struct {
        const char* name;
        const char* field;
        QString literal; // SQL
        const char* says;
    } cases[] = {
        {"a NUL character", "KGOKYU", QStringLiteral("'2' || char(0) || '3'"), "U+0000"},
        {"a comma", "KGOKYU", QStringLiteral("'2,3'"), "「,」(U+002C)"},
        {"a line feed", "SYOZOK", QStringLiteral("'E4' || char(10) || '001'"), "U+000A"},
        {"a carriage return", "SYOZOK", QStringLiteral("'E4001' || char(13)"), "U+000D"},
        {"a character code page 932 cannot hold", "KGOKYU", QStringLiteral("'𠮷'"), "U+20BB7"},
        {"a character that comes back as another", "KGOKYU", QStringLiteral("'〜'"), "U+301C"},
        {"a yen sign that comes back as a backslash", "SYOZOK", QStringLiteral("'E¥1'"), "U+00A5"},
        {"a character the code page drops", "KGOKYU", QStringLiteral("'2' || char(917505)"), "U+E0001"},
        {"a text in a number column", "KYURYO", QStringLiteral("'12a'"), "数値ではない"},
        {"a blank in a number column", "KENKO", QStringLiteral("' '"), "数値ではない"},
        {"a marker beyond 16 bits", "V340", QStringLiteral("40000"), "大きすぎ"},
        {"a number beyond the amount type", "KYURYO", QStringLiteral("9223372036854775807"), "大きすぎ"},
        {"sixteen significant digits", "ZEIRT2", QStringLiteral("123456789012.1234"), "大きすぎ"},
        {"a text longer than a line holds", "KGOKYU", longest, "長すぎ"},
    };
    ASSERT_TRUE(medium.put(paymentLayout().file, "older payments\r\n"));
    for (const auto& c : cases) {
        // Each case replaces record 9 and sets one field to the literal under test. Its month
        // 202604 must show as 2026年4月.
        sql(QStringLiteral("DELETE FROM SKSYKEI WHERE SYOKCD = 9;"
                           "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, KGOKYU) "
                           "VALUES (9, 1, 202604, 1, 'E4001', '2');"
                           "UPDATE SKSYKEI SET %1 = %2 WHERE SYOKCD = 9;")
                .arg(QString::fromLatin1(c.field), c.literal));
        // Overwrite mode: the refusal must come before any other entry is deleted.
        const SaveResult r = saveBackupFiles(db, medium.root(), SaveMode::Overwrite);
        EXPECT_FALSE(r.ok()) << c.name;
        // A refused value is not a database failure, so status stays 0.
        EXPECT_EQ(r.status, 0) << c.name;
        const QString says = r.valueFault;
        for (const QString& part : {QStringLiteral("職員コード 9"), QStringLiteral("支給年月 2026年4月"),
                                    QString::fromLatin1(c.field), QString::fromUtf8(c.says)}) {
            EXPECT_TRUE(says.contains(part)) << c.name << ": " << says.toStdString() << " lacks " << part.toStdString();
        }
        // The message must not carry the NUL itself, and it stays under 200 characters even for
        // the very long text.
        EXPECT_EQ(says.count(u'\0'), 0) << c.name;
        EXPECT_LT(says.size(), 200) << c.name;
        EXPECT_EQ(medium.bytes(paymentLayout().file), "older payments\r\n") << c.name;
        expectNothingNew();
    }
}

TEST_F(FailedSaveTest, ADatabaseFailureIsAStatusAndWritesNothing)
{
    // Without SKBLOCK the second table fails to open after the payment file is complete under its
    // temporary name. The result is a negative status, and that temporary file is removed.
    sql(QStringLiteral("DROP TABLE SKBLOCK;"));
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_LT(r.status, 0);
    EXPECT_FALSE(medium.exists(paymentLayout().file)) << "the payment file waits for the block file";
    expectNothingNew();
}

// Overwriting a medium: the other entries go only once both new files are
// complete; a medium too small for them keeps the older backup and every entry.
TEST_F(FailedSaveTest, OverwritingRemovesTheOtherEntriesOnlyOnceBothFilesAreComplete)
{
    // A lower-case older payment file, another file and a nested folder, all of which a failed
    // overwrite must keep.
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), "older payments\r\n"));
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "other"));
    ASSERT_TRUE(QDir(medium.root()).mkpath(QStringLiteral("FOLDER/SUB")));
    const QStringList before = medium.entries();

    // 200 bytes stops the payment file, which is before anything would be deleted.
    vek::testing::FileSizeLimit limit(200);
    ASSERT_TRUE(limit.ok());
    const SaveResult tooSmall = saveBackupFiles(db, medium.root(), SaveMode::Overwrite);
    limit.lift();

    EXPECT_EQ(tooSmall.file.kind, vek::TextFileError::Kind::MediumFull);
    EXPECT_TRUE(tooSmall.file.text().contains(QStringLiteral("空き容量が足りません")))
        << tooSmall.file.text().toStdString();
    EXPECT_EQ(medium.entries(), before) << "nothing removed, no temporary file left";
    EXPECT_EQ(medium.bytes(QStringLiteral("sksykei.csv")), "older payments\r\n");
    EXPECT_EQ(medium.bytes(blockLayout().file), "older block\r\n");

    // Without the limit, the overwrite removes OTHER.TXT, the folder and sksykei.csv, leaving only
    // the two new files under their own names.
    ASSERT_TRUE(saveBackupFiles(db, medium.root(), SaveMode::Overwrite).ok());
    EXPECT_EQ(medium.entries(), (QStringList{blockLayout().file, paymentLayout().file}));
    EXPECT_EQ(medium.bytes(paymentLayout().file), cp932({expectedLine(fullRow()), expectedLine(sparseRow())}));
}

// Free space equal to kFloppyFreeBytes still counts as a floppy to overwrite, and one byte more
// gives the add question. A medium not in use is written at once whatever its disk test says,
// unless that test says it is not ready.
TEST(MediumStepTest, TheFloppyThresholdDecidesBetweenOverwriteAndAdd)
{
    const struct {
        std::int16_t disk;
        bool inUse;
        std::int64_t free;
        MediumStep step;
    } cases[] = {
        {vek::DiskNotReady, true, 0, MediumStep::NotReady},
        {vek::DiskEmpty, false, 1'000'000'000, MediumStep::Write},
        {vek::DiskPartlyUsed, false, 100, MediumStep::Write}, // only hidden entries
        {vek::DiskPartlyUsed, true, kFloppyFreeBytes, MediumStep::AskOverwrite},
        {vek::DiskPartlyUsed, true, kFloppyFreeBytes + 1, MediumStep::AskAdd},
        {vek::DiskFull, true, 0, MediumStep::AskOverwrite},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseMediumStep(c.disk, c.inUse, c.free), c.step) << c.free;
    }
    // Both questions put the drive in brackets, then CR LF, then the question itself.
    EXPECT_EQ(vek::overwriteMediumQuestion(QStringLiteral("/m/")),
              QStringLiteral("一部使用されたフロッピーがセットされています。[ /m/ ]\r\n上書きしてもよろしいですか？"));
    EXPECT_EQ(addQuestion(QStringLiteral("/m/")),
              QStringLiteral("一部使用されたメディアが選択されています。[ /m/ ]\r\n追加しますか？"));
}

} // namespace
} // namespace vek975
