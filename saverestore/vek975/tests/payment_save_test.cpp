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
    QMap<QString, QString> sql;   // field -> SQL literal
    QMap<QString, QString> text;  // field -> value text in the file
};

QString insertSql(const Row& row)
{
    QStringList values;
    for (const QString& f : paymentColumns()) {
        values << row.sql.value(f, QStringLiteral("NULL"));
    }
    return QStringLiteral("INSERT INTO SKSYKEI (%1) VALUES (%2);").arg(paymentColumns().join(u','), values.join(u','));
}

QString expectedLine(const Row& row)
{
    QStringList values;
    for (const QString& f : paymentColumns()) {
        values << row.text.value(f);
    }
    return values.join(u',');
}

Row fullRow()
{
    Row r;
    int n = 0;
    for (const QString& f : paymentColumns()) {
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
        r.text[field] = vek::Amount::parse(QString::fromLatin1(literal))->toString();
    }
    r.text[QStringLiteral("KYURYO")] = QStringLiteral("1234.5");
    return r;
}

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
        ASSERT_EQ(db.DAO_DBOpen(), 0);
    }
    void sql(const QString& text) { ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), text)) << text.toStdString(); }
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
    sql(QStringLiteral("UPDATE SKBLOCK SET SSYOZK_01 = 4001, ESYOZK_01 = 4999, CNT_01 = 12, KYUSYU_01 = 1, "
                       "KYUSYU_45 = 2.5, CNT_45 = NULL;"));

    const SaveResult r = saveBackupFiles(db, medium.root());
    ASSERT_TRUE(r.ok()) << r.file.text().toStdString();

    const QByteArray payments = medium.bytes(kPaymentFile);
    EXPECT_EQ(payments, cp932({expectedLine(a), expectedLine(b)}));
    const QList<QByteArray> lines = payments.split('\n');
    EXPECT_EQ(lines[1].count(','), 76) << "a record of nulls still has every column";
    EXPECT_TRUE(lines[1].startsWith("7,,,,")) << lines[1].toStdString();

    QStringList block(180, QStringLiteral("0"));
    block[0] = QStringLiteral("4001");
    block[1] = QStringLiteral("4999");
    block[2] = QStringLiteral("12");
    block[3] = QStringLiteral("1");
    block[178] = QString();
    block[179] = QStringLiteral("2.5");
    EXPECT_EQ(medium.bytes(kBlockFile), cp932({block.join(u',')}));
    EXPECT_EQ(medium.entries(), (QStringList{kBlockFile, kPaymentFile})) << "no temporary file stays";
}

TEST_F(SaveTest, EmptyTablesGiveEmptyFilesAndTwoBlockRecordsTwoLines)
{
    sql(QStringLiteral("DELETE FROM SKBLOCK;"));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    EXPECT_TRUE(medium.exists(kPaymentFile));
    EXPECT_EQ(medium.bytes(kPaymentFile), QByteArray());
    EXPECT_TRUE(medium.exists(kBlockFile));
    EXPECT_EQ(medium.bytes(kBlockFile), QByteArray());

    sql(QStringLiteral("INSERT INTO SKBLOCK (KEY, SSYOZK_01) VALUES ('BLOCK', 1), ('OTHER', 2), ('BLOCK', 3);"));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    const QList<QByteArray> lines = medium.bytes(kBlockFile).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line end
    EXPECT_TRUE(lines[0].startsWith("1,"));
    EXPECT_TRUE(lines[1].startsWith("3,"));
}

TEST_F(SaveTest, AnOlderFileOfAnyCaseIsReplaced)
{
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), "old\r\n"));
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "keep"));
    sql(insertSql(sparseRow()));
    ASSERT_TRUE(saveBackupFiles(db, medium.root()).ok());
    EXPECT_EQ(medium.entries(), (QStringList{QStringLiteral("OTHER.TXT"), kBlockFile, QStringLiteral("sksykei.csv")}));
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
        ASSERT_TRUE(medium.put(kBlockFile, "older block\r\n"));
        sql(insertSql(fullRow()) + insertSql(sparseRow()));
    }
    void expectNothingNew()
    {
        EXPECT_EQ(medium.bytes(kBlockFile), "older block\r\n");
        for (const QString& e : medium.entries()) {
            EXPECT_TRUE(e == kBlockFile || e == kPaymentFile) << "left behind: " << e.toStdString();
        }
    }
};

TEST_F(FailedSaveTest, AFullMediumIsReportedAndLeavesNothingHalfWritten)
{
    // The file size limit stands in for a medium that fills up during the write.
    vek::testing::FileSizeLimit limit(200);
    ASSERT_TRUE(limit.ok());
    const SaveResult r = saveBackupFiles(db, medium.root());
    limit.lift();

    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::MediumFull);
    EXPECT_FALSE(medium.exists(kPaymentFile));
    expectNothingNew();
}

TEST_F(FailedSaveTest, AFileThatCannotBePutInPlaceIsReported)
{
    ASSERT_TRUE(QDir(medium.root()).mkdir(kPaymentFile)); // a folder holds the name
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::WriteFailed);
    EXPECT_TRUE(QFileInfo(medium.path(kPaymentFile)).isDir());
    expectNothingNew();
}

TEST_F(FailedSaveTest, AMediumThatIsGoneIsReported)
{
    const SaveResult r = saveBackupFiles(db, medium.root() + QStringLiteral("pulled/"));
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::WriteFailed);
    expectNothingNew();
}

TEST_F(FailedSaveTest, ATextThatWouldSplitItsLineIsRefused)
{
    sql(QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, SYOZOK, KGOKYU) VALUES (9, 'E4001', '2,3');"));
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.textFault.contains(QStringLiteral("KGOKYU「2,3」"))) << r.textFault.toStdString();
    EXPECT_TRUE(r.textFault.contains(QStringLiteral("3 行目"))) << r.textFault.toStdString();
    EXPECT_FALSE(medium.exists(kPaymentFile));
    expectNothingNew();
}

TEST_F(FailedSaveTest, ACharacterTheCodePageCannotHoldIsReportedWithItsLine)
{
    sql(QStringLiteral("INSERT INTO SKSYKEI (SYOKCD, SYOZOK, KGOKYU) VALUES (9, 'E4001', '𠮷');"));
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_EQ(r.file.kind, vek::TextFileError::Kind::Unencodable);
    EXPECT_EQ(r.file.line, 3);
    EXPECT_FALSE(medium.exists(kPaymentFile));
    expectNothingNew();
}

TEST_F(FailedSaveTest, ADatabaseFailureIsAStatusAndWritesNothing)
{
    sql(QStringLiteral("DROP TABLE SKBLOCK;"));
    const SaveResult r = saveBackupFiles(db, medium.root());
    EXPECT_LT(r.status, 0);
    EXPECT_FALSE(medium.exists(kPaymentFile)) << "the payment file waits for the block file";
    expectNothingNew();
}

// Overwriting a medium: the other entries go only once both new files are
// complete; a medium too small for them keeps the older backup and every entry.
TEST_F(FailedSaveTest, OverwritingRemovesTheOtherEntriesOnlyOnceBothFilesAreComplete)
{
    ASSERT_TRUE(medium.put(QStringLiteral("sksykei.csv"), "older payments\r\n"));
    ASSERT_TRUE(medium.put(QStringLiteral("OTHER.TXT"), "other"));
    ASSERT_TRUE(QDir(medium.root()).mkpath(QStringLiteral("FOLDER/SUB")));
    const QStringList before = medium.entries();

    vek::testing::FileSizeLimit limit(200);
    ASSERT_TRUE(limit.ok());
    const SaveResult tooSmall = saveBackupFiles(db, medium.root(), SaveMode::Overwrite);
    limit.lift();

    EXPECT_EQ(tooSmall.file.kind, vek::TextFileError::Kind::MediumFull);
    EXPECT_TRUE(tooSmall.file.text().contains(QStringLiteral("空き容量が足りません"))) << tooSmall.file.text().toStdString();
    EXPECT_EQ(medium.entries(), before) << "nothing removed, no temporary file left";
    EXPECT_EQ(medium.bytes(QStringLiteral("sksykei.csv")), "older payments\r\n");
    EXPECT_EQ(medium.bytes(kBlockFile), "older block\r\n");

    ASSERT_TRUE(saveBackupFiles(db, medium.root(), SaveMode::Overwrite).ok());
    EXPECT_EQ(medium.entries(), (QStringList{kBlockFile, kPaymentFile}));
    EXPECT_EQ(medium.bytes(kPaymentFile), cp932({expectedLine(fullRow()), expectedLine(sparseRow())}));
}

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
    EXPECT_EQ(vek::overwriteMediumQuestion(QStringLiteral("/m/")),
              QStringLiteral("一部使用されたフロッピーがセットされています。[ /m/ ]\r\n上書きしてもよろしいですか？"));
    EXPECT_EQ(addQuestion(QStringLiteral("/m/")),
              QStringLiteral("一部使用されたメディアが選択されています。[ /m/ ]\r\n追加しますか？"));
}

} // namespace
} // namespace vek975
