// The table layouts of both database files, the files made from them, and the
// first-start records.

#include "dao_status.h"
#include "db_access.h"
#include "db_create.h"
#include "db_fixture.h"
#include "table_schema.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

using namespace vek;
using vek::testing::DbFixture;

namespace {

// The field names of a table as the file holds them, in physical order.
QStringList fileFields(const QString& file, const QString& table)
{
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            // Column 1 of each table_info row is the field name.
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return names;
}

// Expected field counts of one table in the oldest and the final built-in layout. The layout test
// and the delivered-file test both use them.
struct Counts {
    const char* file;
    const char* table;
    int oldest; // -1: the table is not there yet
    int final;
};

const Counts kCounts[] = {
    {"VEK.DAT", "SKKANRI", 36, 41}, {"VEK.DAT", "SKSYKEI", 71, 78},   {"VEK.DAT", "SKSUMI", 29, 30},
    {"VEK.DAT", "SKSYOKU", 60, 74}, {"VEK.DAT", "SKSYOZK", 2, 2},     {"VEK.DAT", "SKBLOCK", 181, 181},
    {"VEK.DAT", "SKKAISU", 14, 14}, {"VEKENV.DAT", "名設定", 40, 42}, {"VEKENV.DAT", "市町村", -1, 5},
};

} // namespace

TEST(TableSchema, FieldCountsOfTheOldestAndTheCurrentLayout)
{
    for (const Counts& c : kCounts) {
        const TableSchema& schema = TableSchema::builtIn(QString::fromLatin1(c.file));
        const QString name = QString::fromUtf8(c.table);
        const TableSchema oldestLayout = schema.layout(0);
        const TableSchema finalLayout = schema.layout(TableSchema::kFinalStep);
        const SchemaTable* oldest = oldestLayout.table(name);
        const SchemaTable* final = finalLayout.table(name);
        ASSERT_NE(final, nullptr) << c.table;
        EXPECT_EQ(final->fields.size(), c.final) << c.table;
        // A table missing from the oldest layout counts as -1, matching the marker in kCounts.
        EXPECT_EQ(oldest ? oldest->fields.size() : -1, c.oldest) << c.table;
    }
    // Steps are listed in ascending order. The main file has no step 2, and the environment file's
    // steps start at 91.
    EXPECT_EQ(TableSchema::builtIn(TableSchema::kMainFile).steps(), (QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(TableSchema::builtIn(TableSchema::kEnvironmentFile).steps(), (QList<int>{91, 92}));
}

TEST(TableSchema, StepFieldsFollowTheOlderOnesInStepOrder)
{
    const TableSchema& main = TableSchema::builtIn(TableSchema::kMainFile);
    QStringList tail;
    // SKSYKEI has 71 fields in the oldest layout. The fields from index 71 on are the seven added
    // by later steps, in the order of their steps.
    for (const SchemaField& f : main.table(QStringLiteral("SKSYKEI"))->fields.mid(71)) {
        tail << f.name;
    }
    EXPECT_EQ(tail, (QStringList{"V340", "ZEIRT2", "CHIIKI", "KMCHIIKI", "KBCHIIKI", "KENSHICD", "MINZEI"}));

    // Step 9 adds fourteen fields. Index 1 is MINZEI for June through index 7 for December,
    // January follows at index 8, and DSPKBN comes last.
    const QList<SchemaField> step9 = main.stepFields(9);
    ASSERT_EQ(step9.size(), 14);
    EXPECT_EQ(step9[1].name, QStringLiteral("MINZEI_06"));
    EXPECT_EQ(step9[7].name, QStringLiteral("MINZEI_12"));
    EXPECT_EQ(step9[8].name, QStringLiteral("MINZEI_01"));
    EXPECT_EQ(step9[8].description, QStringLiteral("住民税控除額(01月) 2019/3"));
    EXPECT_EQ(step9[13].name, QStringLiteral("DSPKBN"));
    EXPECT_EQ(step9[13].type, SchemaField::Type::Integer);

    // Table and field names are found regardless of letter case.
    const SchemaField* zeirt2 = main.table(QStringLiteral("sksykei"))->field(QStringLiteral("zeirt2"));
    ASSERT_NE(zeirt2, nullptr);
    EXPECT_EQ(zeirt2->type, SchemaField::Type::Currency);
    EXPECT_EQ(zeirt2->decimals, 3);
    EXPECT_EQ(zeirt2->description, QStringLiteral("所得税率+復興税率 H26/2"));

    const SchemaTable* towns = TableSchema::builtIn(TableSchema::kEnvironmentFile).table(QStringLiteral("市町村"));
    ASSERT_NE(towns, nullptr);
    EXPECT_EQ(towns->createdBy(), 92);
    // A text field is declared with case-insensitive collation, and a small integer with a default
    // of 0.
    EXPECT_EQ(TableSchema::columnDefinition(*towns->field(QStringLiteral("KENNAM"))),
              QStringLiteral("\"KENNAM\" TEXT COLLATE NOCASE"));
    EXPECT_EQ(TableSchema::columnDefinition(*towns->field(QStringLiteral("KENCD"))),
              QStringLiteral("\"KENCD\" SMALLINT DEFAULT 0"));
}

TEST(TableSchema, MalformedTextsAreRefused)
{
    // Each line is tab-separated: table, field, type and step, then optional decimals and
    // description. Each text here breaks one of these rules.
    const char* bad[] = {
        "T\tA\tnumber",                     // no step
        "T\tA\tfloat\t0",                   // unknown type
        "T\tA\tnumber\tx",                  // step no number
        "T\tA\tnumber\t0\tx",               // decimals no number
        "T\tA\tnumber\t0\nT\tA\ttext\t0",   // field twice
        "T\tA\tnumber\t3\nT\tB\tnumber\t1", // steps out of order
        "@index\tT\tA",                     // index on an unknown field
    };
    for (const char* text : bad) {
        QString error;
        EXPECT_FALSE(TableSchema::parse(QString::fromUtf8(text), &error).has_value()) << text;
        // The error text is filled in even though no schema comes back, and it begins with a line
        // reference.
        EXPECT_TRUE(error.startsWith(QLatin1String("line "))) << text;
    }
    // Comment lines starting with # and blank lines are skipped. An empty decimals column is
    // accepted before a description, and an index may name a field declared above it.
    EXPECT_TRUE(TableSchema::parse(QStringLiteral("# note\n\nT\tA\ttext\t0\t\tKey\n@index\tT\tA\n")).has_value());
}

TEST(DeliveredFiles, BothLayoutsHoldTheFirstStartRecords)
{
    // Both delivered layouts are built and read back through the same checks.
    for (const auto layout : {DbFixture::Layout::Final, DbFixture::Layout::Oldest}) {
        DbFixture data(layout);
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        const bool final = layout == DbFixture::Layout::Final;
        for (const Counts& c : kCounts) {
            const QString file = data.dataDir() + u'/' + QString::fromLatin1(c.file);
            // std::max turns the -1 of a table not yet present into 0, which is what fileFields
            // gives for a missing table.
            EXPECT_EQ(fileFields(file, QString::fromUtf8(c.table)).size(), std::max(0, final ? c.final : c.oldest))
                << c.table;
        }

        clsDbAccess env;
        env.setDBIniNameString(QStringLiteral("VEKENV.INI"));
        ASSERT_EQ(env.DAO_DBOpen(), dao::Ok);
        clsTbAccess names;
        names.setTBDatabase(env.DBDatabase());
        names.setTBNameString(QStringLiteral("名設定"));
        ASSERT_EQ(names.DAO_TableOpen({}, {}), 1);
        EXPECT_EQ(names.TBRec(QStringLiteral("NENKJ1")).toText(), QStringLiteral("昭和"));
        EXPECT_EQ(names.TBRec(QStringLiteral("NENST2")), DbValue::integer(19890108));
        EXPECT_EQ(names.TBRec(QStringLiteral("NENKB3")).toText(), QStringLiteral("R"));
        EXPECT_EQ(names.TBRec(QStringLiteral("NENST3")), DbValue::integer(20190501));
        EXPECT_EQ(names.TBRec(QStringLiteral("SYOKU10")).toText(), QStringLiteral("職種10"));
        // KENKO holds raw 5100 only in the final layout; in the oldest one it reads as an empty
        // DbValue.
        EXPECT_EQ(names.TBRec(QStringLiteral("KENKO")), final ? DbValue::number(Amount::fromRaw(5100)) : DbValue());

        clsDbAccess main;
        main.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(main.DAO_DBOpen(), dao::Ok);
        clsTbAccess kanri;
        kanri.setTBDatabase(main.DBDatabase());
        kanri.setTBNameString(QStringLiteral("SKKanri"));
        // SKKanri is opened on the record whose key is kanri, passed as a bound parameter.
        ASSERT_EQ(kanri.DAO_TableOpen(QStringLiteral("key = ?"), {}, {DbValue::text("kanri")}), 1);
        EXPECT_EQ(kanri.TBRec(QStringLiteral("SYORID")), DbValue::integer(202604));
        EXPECT_EQ(kanri.TBRec(QStringLiteral("KOTOKO")), DbValue::number(Amount::fromRaw(679000)));
        clsTbAccess block;
        block.setTBDatabase(main.DBDatabase());
        block.setTBNameString(QStringLiteral("SKBLOCK"));
        ASSERT_EQ(block.DAO_TableOpen(QStringLiteral("KEY = ?"), {}, {DbValue::text("BLOCK")}), 1);
        EXPECT_EQ(block.TBRec(QStringLiteral("KYUSYU_45")), DbValue::integer(0));
    }
}

TEST(DeliveredFiles, AnExistingFileIsNeverReplaced)
{
    DbFixture data;
    ASSERT_TRUE(data.ok());
    QFile existing(data.mainDbPath());
    const qint64 size = existing.size();
    // Creating over an existing file gives a non-empty result. It leaves the file's size and its
    // 41 SKKANRI fields as they were.
    EXPECT_FALSE(db::createDatabaseFile(data.mainDbPath(), TableSchema::builtIn(TableSchema::kMainFile), {}).isEmpty());
    EXPECT_EQ(existing.size(), size);
    EXPECT_EQ(fileFields(data.mainDbPath(), QStringLiteral("SKKANRI")).size(), 41);

    // A file under another letter case is the same file to the programs: no
    // second one is made beside it.
    ASSERT_TRUE(QFile::rename(data.mainDbPath(), data.dataDir() + QStringLiteral("/vek.dat")));
    // With only vek.dat present, creation under VEK.DAT still gives a non-empty result, and no
    // upper-case file appears.
    EXPECT_FALSE(db::createDatabaseFile(data.mainDbPath(), TableSchema::builtIn(TableSchema::kMainFile), {}).isEmpty());
    EXPECT_FALSE(QFile::exists(data.mainDbPath()));
}
