// The database upgrade on real files: gates, questions, steps, compaction.

#include "upgrade_fixture.h"

#include "db_compact.h"
#include "db_file_lock.h"
#include "upgrade_check.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vek::menu {
namespace {

using testing::ScriptedAsk;
using testing::UpgradeFixture;

const QString kCrLf = QStringLiteral("\r\n");

QString question(const QString& subject, bool adds = false)
{
    return subject + kCrLf
        + (adds ? QStringLiteral("追加しないと正常に動作しないことがあります。")
                : QStringLiteral("ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ しないと正常に動作しないことがあります。"))
        + kCrLf + kCrLf
        + (adds ? QStringLiteral("今すぐ追加しますか？") : QStringLiteral("今すぐﾊﾞｰｼﾞｮﾝｱｯﾌﾟ しますか？"));
}

// The eleven questions on a file at the oldest layout, in the order they are asked.
QStringList oldestLayoutQuestions()
{
    const QString kanri = question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「管理情報」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。"));
    const QString sykei = question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「給与支払情報」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。"));
    return {kanri,
            question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「名設定」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。")),
            sykei,
            sykei,
            kanri,
            question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「給与集計情報」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。")),
            sykei,
            sykei,
            question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ 内の「職員情報」は ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ する必要があります。")),
            sykei,
            question(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ に「市町村情報」を追加する必要があります。"), true)};
}

const QString kEndText = QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ の ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ が終了しました。");

struct CheckRun {
    ScriptedAsk ask;
    QStringList compacted;

    void run(const UpgradeFixture& files)
    {
        runUpgradeCheck(files.paths(), ask.ask(), [&](const QString& path) {
            compacted << path;
            return gnfDbCompact(path, ask.ask());
        });
    }
};

TEST(UpgradeCheck, AllYesBringsTheOldestLayoutToTheCurrentOneOnce)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    const QString& env = files.paths().environment;

    CheckRun first;
    first.run(files);

    EXPECT_EQ(first.ask.questions(), oldestLayoutQuestions());
    EXPECT_EQ(first.ask.others(), QStringList{kEndText});
    for (const Message& m : first.ask.shown) {
        EXPECT_EQ(m.title, QStringLiteral("ノルヴァメニュー"));
    }
    EXPECT_EQ(first.ask.shown.back().icon, MsgIcon::Information);
    EXPECT_EQ(first.compacted, (QStringList{main, env}));

    EXPECT_EQ(files.fields(main, "SKKANRI").size(), 41);
    EXPECT_EQ(files.fields(main, "SKSYKEI").size(), 78);
    EXPECT_EQ(files.fields(main, "SKSUMI").size(), 30);
    EXPECT_EQ(files.fields(main, "SKSYOKU").size(), 74);
    EXPECT_EQ(files.fields(env, "名設定").size(), 42);
    EXPECT_EQ(files.fields(env, "市町村"), (QStringList{"KENCD", "SHICD", "KENNAM", "SHINAM", "DSPKBN"}));
    EXPECT_EQ(files.value(env, "SELECT count(*) FROM \"市町村\""), "0");

    // Values set by the steps.
    EXPECT_EQ(files.value(main, "SELECT KMRITU || '/' || KBRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "1250/950");
    EXPECT_EQ(files.value(main, "SELECT KMRITU || '/' || KBRITU FROM SKSYKEI WHERE SYOKCD = 7654321"), "0/200000");
    EXPECT_EQ(files.value(main, "SELECT count(*) FROM SKSYKEI WHERE ZEIRT2 IS NOT ZEIRIT"), "0");
    EXPECT_EQ(files.value(main, "SELECT ZEIRIT FROM SKSYKEI WHERE SYOKCD = 1234567"), "0.1021");
    EXPECT_EQ(files.value(main,
                          "SELECT V340 || CHIIKI || KMCHIIKI || KBCHIIKI || KENSHICD || MINZEI FROM SKSYKEI "
                          "WHERE SYOKCD = 1234567"),
              "000000");
    EXPECT_EQ(files.value(main,
                          "SELECT KENGEN || '/' || KOSGEN || '/' || KETOJI || '/' || KETOKO || '/' || KOTOKO "
                          "|| '/' || KOTOJI || '/' || KAIGO || '/' || KATOJI || '/' || KATOKO || '/' || CHIRIT "
                          "FROM SKKANRI"),
              "2000000/1500000/41/41/67.9/67.9/8.9/4.45/4.45/0.5");
    EXPECT_EQ(files.value(main, "SELECT KENKO || '/' || KOSEI FROM SKKANRI"), "8.2/91.5"); // kept
    EXPECT_EQ(files.value(main, "SELECT CHIIKI FROM SKSUMI"), "0");
    EXPECT_EQ(files.value(main, "SELECT KENSHICD + MINZEI_06 + MINZEI_05 + DSPKBN FROM SKSYOKU"), "0");
    EXPECT_EQ(files.value(env, "SELECT KENKO || '/' || KOSEI FROM \"名設定\""), "0.51/0.51");

    // The next check finds nothing to do and says nothing.
    CheckRun second;
    second.run(files);
    EXPECT_TRUE(second.ask.shown.empty());
    EXPECT_TRUE(second.compacted.isEmpty());
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "1250");
}

TEST(UpgradeCheck, AllNoChangesNothingAndAsksAgainNextTime)
{
    UpgradeFixture files;
    const QByteArray mainBefore = files.bytes(files.paths().main);
    const QByteArray envBefore = files.bytes(files.paths().environment);

    for (int check = 0; check < 2; ++check) {
        CheckRun run;
        run.ask.otherwise = MsgAnswer::No;
        run.run(files);
        EXPECT_EQ(run.ask.questions(), oldestLayoutQuestions()) << "check " << check;
        EXPECT_TRUE(run.ask.others().isEmpty());
        EXPECT_TRUE(run.compacted.isEmpty());
    }
    EXPECT_EQ(files.bytes(files.paths().main), mainBefore);
    EXPECT_EQ(files.bytes(files.paths().environment), envBefore);
}

TEST(UpgradeCheck, ADeclinedStepIsOfferedAgainAndItsValuesChangeOnce)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;

    CheckRun first; // every step but step 3 (the third question)
    first.ask.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    first.run(files);
    EXPECT_FALSE(files.fields(main, "SKSYKEI").contains("V340"));
    EXPECT_EQ(files.fields(main, "SKSYKEI").size(), 77); // past the count threshold of step 3
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "0.0125");

    CheckRun second;
    second.run(files);
    EXPECT_EQ(second.ask.questions(), QStringList{oldestLayoutQuestions()[2]});
    EXPECT_EQ(second.compacted, QStringList{main});
    EXPECT_EQ(files.fields(main, "SKSYKEI").size(), 78);
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "1250");

    CheckRun third;
    third.run(files);
    EXPECT_TRUE(third.ask.shown.empty());
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "1250");
}

TEST(UpgradeCheck, OnlyTheFileWhoseStepsRanIsCompacted)
{
    UpgradeFixture files;
    CheckRun run; // No to every main step, Yes to 91 and 92
    run.ask.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No, MsgAnswer::No,
                       MsgAnswer::No, MsgAnswer::No,  MsgAnswer::No, MsgAnswer::No, MsgAnswer::No};
    run.run(files);
    EXPECT_EQ(run.compacted, QStringList{files.paths().environment});
    EXPECT_EQ(run.ask.others(), QStringList{kEndText});
    EXPECT_EQ(files.fields(files.paths().main, "SKKANRI").size(), 36);
}

// Which gates are due on files that differ from a layout in one point.
TEST(UpgradeCheck, GatesFollowFieldCountsAndTheStepsOwnFields)
{
    struct Case {
        const char* what;
        int layout;
        const char* mainChange; // statement on the main file, or nullptr
        const char* envChange;
        QList<int> due;
    };
    const QList<Case> cases = {
        {"current layout", TableSchema::kFinalStep, nullptr, nullptr, {}},
        {"name table with 43 fields",
         TableSchema::kFinalStep,
         nullptr,
         "ALTER TABLE \"名設定\" ADD COLUMN EXTRA TEXT",
         {91}},
        {"marker field of step 3 missing",
         TableSchema::kFinalStep,
         "ALTER TABLE SKSYKEI DROP COLUMN V340",
         nullptr,
         {3}},
        {"prefecture table missing", TableSchema::kFinalStep, nullptr, "DROP TABLE \"市町村\"", {92}},
        {"steps up to 4 done", 4, nullptr, nullptr, {91, 5, 6, 7, 8, 9, 10, 92}},
        {"oldest layout", 0, nullptr, nullptr, {1, 91, 3, 4, 5, 6, 7, 8, 9, 10, 92}},
    };
    for (const Case& c : cases) {
        UpgradeFixture files(c.layout);
        if (c.mainChange) {
            files.exec(files.paths().main, QString::fromUtf8(c.mainChange));
        }
        if (c.envChange) {
            files.exec(files.paths().environment, QString::fromUtf8(c.envChange));
        }
        QList<int> due;
        for (const UpgradeGate& gate : upgradeGates()) {
            ScriptedAsk ask;
            const QString& path = gate.file == UpgradeFile::Main ? files.paths().main : files.paths().environment;
            if (gnfVerUpCheck(gate.step, path, ask.ask()) == 1) {
                due << gate.step;
                EXPECT_EQ(ask.questions().size(), 1) << c.what;
            }
            EXPECT_TRUE(ask.others().isEmpty()) << c.what;
        }
        EXPECT_EQ(due, c.due) << c.what;
    }
}

TEST(UpgradeCheck, AnsweringNoGivesZeroAndNoStepNumberIsNeverDue)
{
    UpgradeFixture files;
    ScriptedAsk ask;
    ask.otherwise = MsgAnswer::No;
    EXPECT_EQ(gnfVerUpCheck(1, files.paths().main, ask.ask()), 0);
    EXPECT_EQ(ask.questions().size(), 1);
    EXPECT_EQ(gnfVerUpCheck(2, files.paths().main, ask.ask()), 0);
    EXPECT_EQ(gnfVerUpCheck(11, files.paths().main, ask.ask()), 0);
    EXPECT_EQ(ask.shown.size(), 1u);
}

TEST(UpgradeStep, AFailingStepLeavesTheFileAsItWasAndReportsTheError)
{
    // The rate cannot be multiplied without leaving the range of amounts.
    UpgradeFixture files(
        0, {{QStringLiteral("SKSYKEI"), {{"SYOKCD", "1"}, {"KMRITU", "0.0125"}, {"KBRITU", "922337203685"}}}});
    const QString& main = files.paths().main;
    const QByteArray before = files.bytes(main);

    ScriptedAsk ask;
    EXPECT_EQ(gnsVerUpExec(3, main, ask.ask()), StepOutcome::Failed);
    ASSERT_EQ(ask.shown.size(), 1u);
    EXPECT_EQ(ask.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ask.shown[0].title, QStringLiteral("ノルヴァメニュー"));
    EXPECT_EQ(ask.shown[0].text, QStringLiteral("0001 - value out of range"));
    EXPECT_EQ(files.bytes(main), before);
    EXPECT_FALSE(files.fields(main, "SKSYKEI").contains("V340"));
}

TEST(UpgradeStep, FieldsAndPropertiesOfTheSteps)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    const QString& env = files.paths().environment;
    // Older properties as an old file holds them; step 1 gives them their new form.
    files.exec(main, "UPDATE vek_field_props SET DECIMALPLACES = 1, DESCRIPTION = 'old' WHERE TABLENAME = 'SKKANRI'");

    ScriptedAsk ask;
    for (int step : {1, 9}) {
        EXPECT_EQ(gnsVerUpExec(step, main, ask.ask()), StepOutcome::Changed) << step;
    }
    EXPECT_EQ(gnsVerUpExec(92, env, ask.ask()), StepOutcome::Changed);
    EXPECT_TRUE(ask.shown.empty());

    const QString props = "SELECT FORMAT || '|' || ifnull(DECIMALPLACES, '-') || '|' || DESCRIPTION FROM "
                          "vek_field_props WHERE TABLENAME = '%1' AND FIELDNAME = '%2'";
    EXPECT_EQ(files.value(main, props.arg("SKKANRI", "KATOKO")),
              "Standard|2|介護特別保険料率[個人負担分] (999.99) H15/3");
    EXPECT_EQ(files.value(main, props.arg("SKKANRI", "KAIGO")), "Standard|2|介護保険料率 (999.99) H15/3");
    EXPECT_EQ(files.value(main, props.arg("SKKANRI", "KOTOJI")),
              "Standard|2|厚生保険保険料率[事業主負担分] (999.99) H15/3");
    EXPECT_EQ(files.value(main, props.arg("SKSYOKU", "MINZEI_01")), "Standard|0|住民税控除額(01月) 2019/3");
    EXPECT_EQ(files.value(env, props.arg("市町村", "SHINAM")), "Standard|-|市町村名 2019/4");
    EXPECT_EQ(files.value(env, props.arg("市町村", "DSPKBN")), "Standard|0|優先表示区分 2019/4");

    const QStringList staff = files.fields(main, "SKSYOKU");
    EXPECT_EQ(staff.mid(60),
              (QStringList{"KENSHICD", "MINZEI_06", "MINZEI_07", "MINZEI_08", "MINZEI_09", "MINZEI_10", "MINZEI_11",
                           "MINZEI_12", "MINZEI_01", "MINZEI_02", "MINZEI_03", "MINZEI_04", "MINZEI_05", "DSPKBN"}));

    // The new table takes empty texts and has no rows.
    files.exec(env, "INSERT INTO \"市町村\" (KENCD, SHICD, KENNAM, SHINAM) VALUES (1, 0, '', ' ')");
    EXPECT_EQ(files.value(env, "SELECT count(*) FROM \"市町村\" WHERE KENNAM = '' AND DSPKBN = 0"), "1");
}

TEST(UpgradeStep, RunningAStepAgainChangesNothing)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    ScriptedAsk ask;
    ASSERT_EQ(gnsVerUpExec(3, main, ask.ask()), StepOutcome::Changed);
    const QByteArray after = files.bytes(main);
    EXPECT_EQ(gnsVerUpExec(3, main, ask.ask()), StepOutcome::Unchanged);
    EXPECT_EQ(gnsVerUpExec(42, main, ask.ask()), StepOutcome::Unchanged);
    EXPECT_EQ(files.bytes(main), after);
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "1250");
    EXPECT_TRUE(ask.shown.empty());
}

TEST(UpgradeStep, AStepOnAMissingTableChangesNothingAndSaysNothing)
{
    UpgradeFixture files;
    files.exec(files.paths().main, "DROP TABLE SKSUMI");
    ScriptedAsk ask;
    EXPECT_EQ(gnsVerUpExec(6, files.paths().main, ask.ask()), StepOutcome::Unchanged);
    EXPECT_TRUE(ask.shown.empty());
    EXPECT_FALSE(files.tables(files.paths().main).contains("SKSUMI"));
}

TEST(UpgradeFiles, AFileHeldByAnotherProgramIsRefusedAndLeftAlone)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    const QByteArray before = files.bytes(main);
    DbFileLock otherProgram;
    ASSERT_TRUE(otherProgram.tryLock(main, DbFileLock::Mode::Shared));

    ScriptedAsk ask;
    EXPECT_EQ(gnfVerUpCheck(1, main, ask.ask()), 1); // the step reports the file itself
    EXPECT_EQ(gnsVerUpExec(1, main, ask.ask()), StepOutcome::Failed);
    EXPECT_FALSE(gnfDbCompact(main, ask.ask()));
    EXPECT_FALSE(gnfTableExists(QStringLiteral("SKKANRI"), main, ask.ask()));
    EXPECT_EQ(ask.questions().size(), 0);
    EXPECT_EQ(ask.others(), QStringList(4, QStringLiteral("0005 - データベースは他のプログラムで使用中です。")));
    EXPECT_EQ(files.bytes(main), before);

    otherProgram.unlock();
    EXPECT_EQ(gnsVerUpExec(1, main, ask.ask()), StepOutcome::Changed);
}

// While another program has a database open the check shows one message and
// waits for the next start: no question, no engine error, no end message.
TEST(UpgradeFiles, AFileInUseStopsTheCheckWithOneMessage)
{
    for (const bool environment : {false, true}) {
        UpgradeFixture files;
        const QString& held = environment ? files.paths().environment : files.paths().main;
        const QByteArray mainBefore = files.bytes(files.paths().main);
        const QByteArray envBefore = files.bytes(files.paths().environment);
        DbFileLock otherProgram;
        ASSERT_TRUE(otherProgram.tryLock(held, DbFileLock::Mode::Shared));

        CheckRun run;
        run.run(files);
        ASSERT_EQ(run.ask.shown.size(), 1u) << environment;
        EXPECT_EQ(run.ask.shown[0].text,
                  QStringLiteral("データベースは他のプログラムで使用中です。\r\n\r\n"
                                 "バージョンアップの確認は次回の起動時に行います。"));
        EXPECT_EQ(run.ask.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(run.ask.shown[0].title, QStringLiteral("ノルヴァメニュー"));
        EXPECT_TRUE(run.compacted.isEmpty());
        EXPECT_EQ(files.bytes(files.paths().main), mainBefore);
        EXPECT_EQ(files.bytes(files.paths().environment), envBefore);
    }
}

// An empty file, a file of another program's database and a file that is no
// database at all are reported as no database of the system and never written;
// the other file is still brought up to date.
TEST(UpgradeFiles, AFileThatIsNotOfTheSystemIsLeftAlone)
{
    struct Case {
        const char* what;
        std::function<void(const QString& path, const UpgradeFixture& files)> make;
    };
    const Case cases[] = {
        {"empty file",
         [](const QString& path, const UpgradeFixture&) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"another program's database",
         [](const QString& path, const UpgradeFixture&) {
             QFile::remove(path);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }},
        {"no database",
         [](const QString& path, const UpgradeFixture&) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradeFixture files;
        const QString& main = files.paths().main;
        c.make(main, files);
        const QByteArray before = files.bytes(main);

        CheckRun run;
        run.run(files);
        const QString foreign = QStringLiteral("このシステムのデータベースではありません。\r\n( ") + main
            + QStringLiteral(" )\r\n\r\nこのファイルのバージョンアップは行いません。");
        EXPECT_EQ(run.ask.others(), (QStringList{foreign, kEndText}));
        EXPECT_EQ(run.ask.questions(), (QStringList{oldestLayoutQuestions()[1], oldestLayoutQuestions()[10]}));
        EXPECT_EQ(run.compacted, QStringList{files.paths().environment});
        EXPECT_EQ(files.bytes(main), before);
    }
}

// A table a gate tests that the file does not hold is an error of that gate,
// not a question; the check stops before anything is written.
TEST(UpgradeFiles, AMissingTableIsAnErrorOfItsGate)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    files.exec(main, "DROP TABLE SKSUMI");
    const QByteArray before = files.bytes(main);
    const QString error = QStringLiteral("0001 - テーブル「SKSUMI」がありません。");

    ScriptedAsk gate;
    EXPECT_EQ(gnfVerUpCheck(6, main, gate.ask()), 1); // shown, then the step would report the file
    EXPECT_EQ(gate.questions().size(), 0);
    EXPECT_EQ(gate.others(), QStringList{error});

    CheckRun run;
    run.run(files);
    EXPECT_EQ(run.ask.questions(), oldestLayoutQuestions().mid(0, 5)); // the gates before it
    EXPECT_EQ(run.ask.others(), QStringList{error});
    EXPECT_EQ(run.ask.shown.back().icon, MsgIcon::Critical);
    EXPECT_TRUE(run.compacted.isEmpty());
    EXPECT_EQ(files.bytes(main), before);
}

// A step that fails stops the check with its error: no later step, no
// compaction, no end message.
TEST(UpgradeFiles, AFailingStepStopsTheCheck)
{
    UpgradeFixture files(
        0, {{QStringLiteral("SKSYKEI"), {{"SYOKCD", "1"}, {"KMRITU", "0.0125"}, {"KBRITU", "922337203685"}}}});
    CheckRun run;
    run.run(files);
    EXPECT_EQ(run.ask.questions(), oldestLayoutQuestions());
    EXPECT_EQ(run.ask.others(), QStringList{QStringLiteral("0001 - value out of range")});
    EXPECT_TRUE(run.compacted.isEmpty());
    EXPECT_EQ(files.fields(files.paths().main, "SKKANRI").size(), 40);            // step 1 ran
    EXPECT_FALSE(files.fields(files.paths().main, "SKSYKEI").contains("V340"));   // step 3 undone
    EXPECT_FALSE(files.fields(files.paths().main, "SKSYKEI").contains("ZEIRT2")); // step 4 never ran
    EXPECT_EQ(files.fields(files.paths().environment, "名設定").size(), 40);
}

// A database file without any write permission is said in words once, and
// its gates are not asked.
TEST(UpgradeFiles, AReadOnlyFileIsSaidOnce)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    ASSERT_TRUE(QFile::setPermissions(main, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = files.bytes(main);

    CheckRun run;
    run.ask.otherwise = MsgAnswer::No;
    run.run(files);
    ASSERT_EQ(run.ask.others().size(), 1);
    EXPECT_TRUE(run.ask.others()[0].startsWith(QStringLiteral("データベースファイルが読み取り専用のため")));
    EXPECT_EQ(run.ask.questions().size(), 2); // the environment's
    EXPECT_EQ(files.bytes(main), before);
    QFile::setPermissions(main, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A data folder without any write permission (and no lock files yet) is said
// once in words for both files, not once per gate.
TEST(UpgradeFiles, AReadOnlyFolderIsSaidOnce)
{
    UpgradeFixture files;
    for (const QString& lock : QDir(files.folder()).entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        QFile::remove(files.folder() + u'/' + lock);
    }
    ASSERT_TRUE(QFile::setPermissions(files.folder(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup));
    CheckRun run;
    run.run(files);
    QFile::setPermissions(files.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(run.ask.shown.size(), 1u);
    EXPECT_EQ(run.ask.shown[0].text,
              QStringLiteral("データベースのあるフォルダに書き込めないため、データを更新できません。\r\n( ")
                  + files.folder() + QStringLiteral(" )\r\n\r\n処理を中止します。"));
    EXPECT_EQ(run.ask.shown[0].icon, MsgIcon::Critical);
}

TEST(UpgradeFiles, MissingAndDamagedFilesAreReported)
{
    UpgradeFixture files;
    const QString missing = files.folder() + QStringLiteral("/NONE.DAT");
    const QString damaged = files.folder() + QStringLiteral("/BAD.DAT");
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();

    ScriptedAsk ask;
    EXPECT_FALSE(gnfDbCompact(missing, ask.ask()));
    EXPECT_EQ(ask.shown.back().text, QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽが存在しません。\r\n( ") + missing + QStringLiteral(" )"));
    EXPECT_EQ(ask.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(gnfVerUpCheck(1, missing, ask.ask()), 1);
    EXPECT_EQ(ask.shown.back().text, QStringLiteral("0014 - データベースファイルを開けません。"));
    EXPECT_EQ(gnsVerUpExec(1, damaged, ask.ask()), StepOutcome::Failed);
    EXPECT_EQ(ask.shown.back().text, QStringLiteral("0026 - ファイルはデータベースではありません。"));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".lock"))); // nothing made beside a missing file
    EXPECT_EQ(files.bytes(damaged), QByteArray(4096, 'x'));
}

TEST(UpgradeFiles, CompactionRewritesTheFileInPlace)
{
    UpgradeFixture files;
    const QString& main = files.paths().main;
    files.exec(main, "CREATE TABLE scratch (x TEXT)");
    files.exec(main,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO scratch SELECT printf('%0500d', i) FROM n");
    files.exec(main, "DROP TABLE scratch");
    ASSERT_NE(files.value(main, "PRAGMA freelist_count"), "0");
    const QStringList before = QDir(files.folder()).entryList(QDir::Files);

    ScriptedAsk ask;
    EXPECT_TRUE(gnfDbCompact(main, ask.ask()));
    EXPECT_TRUE(ask.shown.empty());
    EXPECT_EQ(files.value(main, "PRAGMA freelist_count"), "0");
    EXPECT_EQ(files.value(main, "SELECT KMRITU FROM SKSYKEI WHERE SYOKCD = 1234567"), "0.0125");
    QStringList after = QDir(files.folder()).entryList(QDir::Files);
    after.removeAll(QStringLiteral("VEK.DAT.lock"));
    EXPECT_EQ(after, before); // no copy left behind, nothing else touched
}

TEST(UpgradeFiles, TableTestComparesNamesExactly)
{
    UpgradeFixture files(TableSchema::kFinalStep);
    ScriptedAsk ask;
    EXPECT_TRUE(gnfTableExists(QStringLiteral("市町村"), files.paths().environment, ask.ask()));
    EXPECT_TRUE(gnfTableExists(QStringLiteral("SKKANRI"), files.paths().main, ask.ask()));
    EXPECT_FALSE(gnfTableExists(QStringLiteral("skkanri"), files.paths().main, ask.ask()));
    EXPECT_FALSE(gnfTableExists(QStringLiteral("市町"), files.paths().environment, ask.ask()));
    EXPECT_TRUE(ask.shown.empty());
}

TEST(UpgradeFiles, FileNamePart)
{
    struct Case {
        const char* path;
        int flag;
        const char* name;
    };
    for (const Case& c : {Case{"/data/vek/VEK.DAT", 0, "VEK.DAT"}, Case{"/data/vek/VEK.DAT", -1, "VEK"},
                          Case{"/data/v.1/VEKENV.DAT.bak", -1, "VEKENV"}, Case{"/data/v.1/VEK", -1, "VEK"},
                          Case{"/data/", 0, ""}, Case{"VEK.DAT", 0, ""}, Case{"", -1, ""}}) {
        EXPECT_EQ(gnfFileName(QString::fromUtf8(c.path), c.flag), QString::fromUtf8(c.name)) << c.path << " " << c.flag;
    }
}

} // namespace
} // namespace vek::menu
