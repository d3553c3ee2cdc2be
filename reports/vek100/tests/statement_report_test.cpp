#include "statement_report.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "db_access.h"
#include "module_state.h"
#include "name_table.h"
#include "print_command_file.h"
#include "sample_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vek100 {
namespace {

using vek::Amount;
using vek::DbValue;
using Outcome = vek::ReportRun::Outcome;

QString sourceDir()
{
    return qEnvironmentVariable("VEK_TEST_SOURCE_DIR") + QStringLiteral("/reports/vek100/tests");
}

// The report on a sample data set, with the tables open as the window holds them.
class StatementReport : public ::testing::Test {
protected:
    explicit StatementReport(const vek::sample::SampleOptions& options = {}) : data_(options) {}

    void SetUp() override
    {
        ASSERT_TRUE(data_.ok()) << data_.error().toStdString();
        ASSERT_TRUE(programDir_.isValid());
        vek::paths::setProgramDir(programDir_.path());
    }
    void TearDown() override
    {
        closeTables();
        vek::paths::setProgramDir({});
    }

    void openTables()
    {
        db_.setDBIniNameString(QStringLiteral("VEK.INI"));
        ASSERT_EQ(db_.DAO_DBOpen(), 0);
        for (auto [table, name] : {std::pair{&kanri_, "SKKANRI"}, {&syozk_, "SKSYOZK"}, {&syoku_, "SKSYOKU"}}) {
            table->setTBDatabase(db_.DBDatabase());
            table->setTBNameString(QString::fromLatin1(name));
        }
        ASSERT_EQ(kanri_.DAO_TableOpen(QStringLiteral("KEY = ?"), QString(), {DbValue::text(QStringLiteral("KANRI"))}),
                  1);
        ASSERT_GT(syozk_.DAO_TableOpen(QString(), QString()), 0);
        ASSERT_GT(syoku_.DAO_TableOpen(QString(), QString()), 0);
        open_ = true;
    }
    void closeTables()
    {
        if (open_) {
            for (vek::clsTbAccess* t : {&kanri_, &syozk_, &syoku_}) {
                t->DAO_TableClose();
            }
            db_.DAO_DBClose();
            open_ = false;
        }
    }

    vek::ReportRun run(std::int16_t payKind, StaffGroup group, const QList<int>& blocks)
    {
        if (!open_) {
            openTables();
        }
        StatementTables tables{db_, kanri_, syozk_};
        return writeStatement(tables, {payKind, group, blocks}, [this] {
            ++textLoadsRun_;
            return loadStatementTexts(kanri_.TBRec(QStringLiteral("SYORID")).toAmount(), &failures_);
        });
    }

    QString ovlPath() const { return programDir_.path() + QStringLiteral("/OVL.TMP"); }

    // OVL.TMP as text with "\n" line ends, after checking that every line ends
    // with CR LF in code page 932.
    QString ovlText() const
    {
        QFile file(ovlPath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no OVL.TMP";
            return {};
        }
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "a line ends without CR LF";
        const std::optional<QString> text = vek::cp932::decode(bytes);
        EXPECT_TRUE(text.has_value()) << "not code page 932";
        return text.value_or(QString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    QStringList ovlLines() const { return ovlText().split(u'\n', Qt::SkipEmptyParts); }

    // Compares OVL.TMP with a golden file of the tests (UTF-8, "\n").
    // VEK100_GOLDEN_OUT=<folder> writes the current output there instead of
    // comparing, for checking by hand before it becomes a golden file.
    void expectGolden(const QString& name) const
    {
        const QString actual = ovlText();
        const QString out = qEnvironmentVariable("VEK100_GOLDEN_OUT");
        if (!out.isEmpty()) {
            QFile file(out + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            return;
        }
        QFile file(sourceDir() + QStringLiteral("/golden/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
        const QStringList lines = actual.split(u'\n');
        for (qsizetype i = 0; i < std::min(expected.size(), lines.size()); ++i) {
            ASSERT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
        EXPECT_EQ(lines.size(), expected.size());
    }

    bool sql(const QString& statement) { return vek::testing::DbFixture::execSql(data_.mainDbPath(), statement); }

    vek::ScopedModuleState fresh_; // name slots, era results and print folder of a fresh process
    vek::testing::SampleFixture data_;
    QTemporaryDir programDir_;
    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syozk_;
    vek::clsTbAccess syoku_;
    bool open_ = false;
    QList<vek::Message> failures_;
    int textLoadsRun_ = 0;
};

// Pay kind 14, monthly staff, blocks 1, 3 and 4 of the sample data in its
// processing month (January): every block on its own page, department totals,
// block totals and the income tax column.
TEST_F(StatementReport, SampleDataStatementAsExpected)
{
    const vek::ReportRun r = run(14, StaffGroup::Monthly, {1, 3, 4});
    ASSERT_EQ(r.outcome, Outcome::Written);
    EXPECT_EQ(r.pages, 3);
    expectGolden(QStringLiteral("vek100_14_monthly_202701.txt"));
}

// A larger sample set in its December (the processing month set back one
// month): blocks that fill more than one page and the year-end adjustment.
class DecemberStatementReport : public StatementReport {
protected:
    DecemberStatementReport() : StatementReport({600, 1, 1}) {}
    void SetUp() override
    {
        StatementReport::SetUp();
        ASSERT_TRUE(sql(QStringLiteral("UPDATE SKKANRI SET SYORID = 202612")));
    }
};

// Block 6 (monthly pay, 27 lines) and block 25 (additional payments, 27 lines):
// each runs onto a second page of its block; December shows refund and shortage.
TEST_F(DecemberStatementReport, PagesAndYearEndAsExpected)
{
    const vek::ReportRun r = run(14, StaffGroup::Monthly, {6, 25});
    ASSERT_EQ(r.outcome, Outcome::Written);
    EXPECT_EQ(r.pages, 4);
    expectGolden(QStringLiteral("vek100_14_monthly_202612.txt"));
}

// The label texts of the record lines (x 2.2) and the total lines (x 2.0).
QStringList labels(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines) {
        if (line.startsWith(u"TE 0022") || line.startsWith(u"TE 0020")) {
            result << line;
        }
    }
    return result;
}

TEST_F(StatementReport, DailyRateStaffHaveNoGradeAndStep)
{
    const vek::ReportRun r = run(1, StaffGroup::DailyRate, {1, 3, 5});
    ASSERT_EQ(r.outcome, Outcome::Written);
    const QStringList lines = ovlLines();
    EXPECT_EQ(r.entries, 5); // day-rate records of blocks 1, 3 and 5 in the processing month
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith(u"TE 0140")) << line.toStdString();
    }
    const QStringList jobs = labels(lines).filter(u"075100日額"_qs);
    EXPECT_EQ(jobs.size(), 5);
    EXPECT_EQ(overlayFormOf(StaffGroup::DailyRate), u"VEK101p.ovl"_qs);
    EXPECT_EQ(overlayFormOf(StaffGroup::Monthly), u"VEK100p.ovl"_qs);
}

TEST_F(StatementReport, SecondRunStartsAfresh)
{
    ASSERT_EQ(run(14, StaffGroup::Monthly, {1, 3, 4}).outcome, Outcome::Written);
    const QString first = ovlText();
    ASSERT_EQ(run(14, StaffGroup::Monthly, {1, 3, 4}).outcome, Outcome::Written);
    EXPECT_EQ(ovlText(), first);
    EXPECT_EQ(textLoadsRun_, 2); // the names are read once per run
}

TEST_F(StatementReport, NothingToPrintWritesNothing)
{
    // Blocks 9 and 13 of pay type 4 have no record in the processing month.
    const vek::ReportRun r = run(4, StaffGroup::Monthly, {9, 13});
    EXPECT_EQ(r.outcome, Outcome::NoData);
    EXPECT_EQ(textLoadsRun_, 0);
    EXPECT_FALSE(QFile::exists(ovlPath()));
}

TEST_F(StatementReport, MissingStaffRecordIsAFailureAndLeavesNoFile)
{
    ASSERT_TRUE(sql(u"DELETE FROM SKSYOKU WHERE SYOKCD = 1000085"_qs)); // the fourth line of block 1
    const vek::ReportRun r = run(1, StaffGroup::Monthly, {1});
    EXPECT_EQ(r.outcome, Outcome::DatabaseFailure);
    EXPECT_EQ(r.status, -8);
    EXPECT_FALSE(QFile::exists(ovlPath()));
}

TEST_F(StatementReport, FailedOpenIsAFailureNotACount)
{
    openTables();
    ASSERT_TRUE(sql(u"DROP TABLE SKSYKEI"_qs));
    const vek::ReportRun r = run(1, StaffGroup::Monthly, {1});
    EXPECT_EQ(r.outcome, Outcome::DatabaseFailure);
    EXPECT_LT(r.status, 0);
    EXPECT_FALSE(QFile::exists(ovlPath()));
}

TEST_F(StatementReport, UnwritableFolderIsAFileFailure)
{
    vek::paths::setProgramDir(programDir_.path() + u"/missing"_qs);
    const vek::ReportRun r = run(1, StaffGroup::Monthly, {1});
    EXPECT_EQ(r.outcome, Outcome::FileFailure);
    EXPECT_EQ(r.file, vek::OvlStatus::CannotCreate);
    EXPECT_FALSE(QFile::exists(programDir_.path() + u"/missing/OVL.TMP"_qs));
}

TEST_F(StatementReport, UnknownJobTypePrintsAnEmptyLabelAndGoesOn)
{
    ASSERT_TRUE(sql(u"UPDATE SKSYKEI SET SYOSYU = 11 WHERE SYOKCD = 1000015 AND SKYUYM = 202701"_qs));
    ASSERT_TRUE(sql(u"UPDATE SKSYKEI SET SYOSYU = 0 WHERE SYOKCD = 1000050 AND SKYUYM = 202701"_qs));
    const vek::ReportRun r = run(1, StaffGroup::Monthly, {1});
    ASSERT_EQ(r.outcome, Outcome::Written);
    const QStringList rows = labels(ovlLines());
    ASSERT_GE(rows.size(), 9);
    EXPECT_TRUE(rows[0].startsWith(u"TE 0022008531075100講師"));
    EXPECT_EQ(rows[2], u"TE 0022010531075100"_qs);
    EXPECT_EQ(rows[3], u"TE 0022011531075100野々宮　蓮司"_qs);
    EXPECT_EQ(rows[4], u"TE 0022012531075100"_qs);
    EXPECT_EQ(rows.last(), u"TE 0020026531075100※ブロック合計※"_qs);
}

TEST_F(StatementReport, NamesAndDepartmentsAsPrinted)
{
    // A staff name longer than eight characters is cut; a department name of
    // nine characters is printed smaller; a missing department prints no name.
    ASSERT_TRUE(sql(u"UPDATE SKSYOKU SET SIMKNJ = '一二三四五六七八九十' WHERE SYOKCD = 1000001"_qs));
    ASSERT_TRUE(sql(u"UPDATE SKSYOZK SET SZKKNJ = '見本市立青葉小学校' WHERE SYOZOK = 'E4101'"_qs));
    ASSERT_TRUE(sql(u"UPDATE SKSYOZK SET SZKKNJ = '見本市立若葉校' WHERE SYOZOK = 'E4301'"_qs));
    ASSERT_TRUE(sql(u"DELETE FROM SKSYOZK WHERE SYOZOK = 'E4401'"_qs));
    ASSERT_EQ(run(1, StaffGroup::Monthly, {1, 3}).outcome, Outcome::Written);
    const QStringList rows = labels(ovlLines());
    EXPECT_TRUE(rows.contains(u"TE 0022009531075100一二三四五六七八"_qs));
    EXPECT_TRUE(rows.contains(u"TE 0020022531060100見本市立青葉小学校"_qs));
    EXPECT_TRUE(rows.contains(u"TE 0020010531075100見本市立若葉校"_qs));
    EXPECT_TRUE(rows.contains(u"TE 0020016531075100"_qs));
}

TEST_F(StatementReport, MissingNameTableIsSaidOnceAndTheRunGoesOn)
{
    data_.writeDbIni(u"VEKENV.INI"_qs, data_.root() + u"/nowhere"_qs, u"VEKENV.DAT"_qs);
    const vek::ReportRun r = run(14, StaffGroup::Monthly, {1, 3, 4});
    ASSERT_EQ(r.outcome, Outcome::Written);
    EXPECT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_.value(0).text, vek::nameDbOpenFailedMessage().text);
    const QStringList rows = labels(ovlLines());
    EXPECT_EQ(rows.value(0), u"TE 0022008531075100"_qs + QString(30, u' '));
}

} // namespace
} // namespace vek100
