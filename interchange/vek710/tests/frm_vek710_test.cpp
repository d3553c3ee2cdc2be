/*
 * Runs frmVek710 end to end against a seeded database and a temporary folder that VEK_MEDIA_ROOTS
 * makes the only drive. gnsStart loads the management record and the drive list. F12
 * (pressKey(11)) checks the entries, sums the month's rows, asks before emptying a used medium and
 * writes the file, and F10 (pressKey(9)) ends. Ending the program surfaces as ProcessEnded; a run
 * that stops shows a message and leaves the window ready to try again. Messages go to seam, which
 * records each one shown and replies with queued answers.
 */
#include "frm_vek710.h"

#include "cp932_text.h"
#include "db_fixture.h"
#include "file_size_limit.h"
#include "module_state.h"
#include "removable_media.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace vek710 {
namespace {

using vek::Amount;
using vek::MsgAnswer;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

// April holds two rows for kind 0: E4001 in block 1 and E5002 in block 2. May has only block 0,
// which every selection excludes with SYRFLG <> 0. June's row, KYUSYU 4 with KYUSEQ 0, falls under
// kind 0 and has a negative total. July's department is not a number.
const char* const kSeed =
    "UPDATE SKKANRI SET NENDO = 2026, SYORID = 202604, ZFKBN1 = 11, ZFKBN2 = 22, ZFKYU = 1234, ZFSYO = 1235, "
    "ZFSAG = 1236, ZFSYA = 7, ZFKOYO = 2050, ZFHAITO = 'HAI  ', ZFSAI = '123456';"
    "INSERT INTO SKSYKEI (SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK, SYOSYU, SYRFLG, KYURYO, SSIKYU, SYOTOK, KENKO, "
    "KOSEI, KOYOU, KOUGOK) VALUES "
    "(1, 1, 202604, 1, 'E4001', 1, 1, 150000, 150000, 3000, 7000, 13000, 900, 23900),"
    "(2, 1, 202604, 1, 'E5002', 1, 2, 0, 5000, 100, 0, 0, 0, 100),"
    "(3, 1, 202605, 1, 'E4003', 1, 0, 1000, 1000, 0, 0, 0, 0, 0),"  // May: block 0 only
    "(4, 4, 202606, 0, 'E4004', 1, 3, 0, -20000, 0, 0, 0, 0, 0),"   // June: a refund
    "(5, 1, 202607, 1, 'EX004', 1, 3, 1000, 1000, 0, 0, 0, 0, 0);"; // July: a bad department

// The file for kind "1:給　与" of April 2026 with the seeded codes, made on 2026-04-25.
QByteArray expectedAprilFile()
{
    // Unlike the unit tests, the due date is 20260401, the account is 00, and field 9 starts with
    // the stored ZFSAI 123456. Block 2 gives a zero pay line and its income tax line (amount 0,
    // base 5000) at 002, and the other pay 5000 at 003.
    const QString title = QStringLiteral("４月分給与") + QString(15, QChar(0x3000));
    const QString h1 = QStringLiteral("E1200,20260425,001,2026,0,2,20260401,20260401,1,123456E4001,00,0100,") + title
        + QStringLiteral(",    ");
    const QString h2 = QStringLiteral("E1200,20260425,002,2026,0,2,20260401,20260401,1,123456E5002,00,0100,") + title
        + QStringLiteral(",    ");
    const QString h3 = QString(h2).replace(QStringLiteral(",002,"), QStringLiteral(",003,"));
    const QStringList lines{
        h1 + QStringLiteral(",1,121,0100,0200,HAI  ,000000150000,,,,"),
        h1 + QStringLiteral(",2,,,,,,234,000000003000,00001,000000150000"),
        h1 + QStringLiteral(",2,,,,,,007,000000020000,00000,000000000000"),
        h1 + QStringLiteral(",2,,,,,,050,000000000900,00000,000000000000"),
        h2 + QStringLiteral(",1,131,0100,0200,HAI  ,000000000000,,,,"),
        h2 + QStringLiteral(",2,,,,,,234,000000000000,00001,000000005000"),
        h3 + QStringLiteral(",1,131,0100,0200,HAI  ,000000005000,,,,"),
    };
    QByteArray bytes;
    for (const QString& line : lines) {
        // Each line is CP932-encoded and ends in CRLF, the last one too.
        bytes += vek::cp932::encode(line).bytes + "\r\n";
    }
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as a marker no expected content matches.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Vek710WindowTest : public vek::testing::WindowTest<frmVek710> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QString::fromUtf8(kSeed)));
        // The A folder under the temporary directory becomes the single drive. The old value of
        // the variable is kept so TearDown can restore it.
        ASSERT_TRUE(QDir().mkpath(drive()));
        oldRoots = qgetenv("VEK_MEDIA_ROOTS");
        qputenv("VEK_MEDIA_ROOTS", QFile::encodeName(media.path() + QStringLiteral("/A")));
    }
    void TearDown() override
    {
        // The window goes before the variable is restored.
        w.reset();
        qputenv("VEK_MEDIA_ROOTS", oldRoots);
    }

    QString drive() const { return media.path() + QStringLiteral("/A/"); }
    QString file() const { return drive() + QStringLiteral("QALVRIN.CSV"); }

    void open()
    {
        w = std::make_unique<frmVek710>();
        w->gnsStart();
        // Pins the date written in field 1 to 2026-04-25.
        w->setToday(vek::testing::fixedClock(QDate(2026, 4, 25)));
        ASSERT_TRUE(vek::testing::showActive(w.get()));
    }

    // F12 with an output kind and month; true when the program ended.
    bool run(int kind, int month = 202604)
    {
        w->cboOutKbn->setCurrentIndex(kind);
        w->dayNENGET->SetValue(n(month));
        // Ending the program comes out of pressKey as ProcessEnded.
        try {
            w->pressKey(11);
        } catch (const ProcessEnded&) {
            return true;
        }
        return false;
    }

    // The state after a run that stops: selection frame and both keys usable, window enabled and
    // not busy.
    void expectStoppedWithFrameOpen()
    {
        EXPECT_TRUE(w->fraSelect->isEnabled());
        EXPECT_TRUE(w->cmdPFKEY(9)->isEnabled());
        EXPECT_TRUE(w->cmdPFKEY(11)->isEnabled());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(w->busy());
    }

    vek::ScopedModuleState fresh;
    DbFixture data;
    QTemporaryDir media;
    QByteArray oldRoots;
};

TEST_F(Vek710WindowTest, StartOpensTheDataAndFillsTheDrivesBeforeTheWindowIsShown)
{
    // A year and month unlike the seed show which values the controls take from the management
    // record.
    ASSERT_TRUE(
        DbFixture::execSql(data.mainDbPath(), QStringLiteral("UPDATE SKKANRI SET NENDO = 2010, SYORID = 201102")));
    w = std::make_unique<frmVek710>();
    w->gnsStart();
    // gnsStart does all its loading while the window is still hidden.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("財務会計用フロッピー作成"));
    ASSERT_EQ(w->cboDriveList->count(), 1);
    // The drive list shows each root with a leading space.
    EXPECT_EQ(w->cboDriveList->currentText(), u' ' + drive());
    EXPECT_EQ(w->cboOutKbn->count(), 7);
    EXPECT_EQ(w->cboOutKbn->currentIndex(), -1);
    EXPECT_EQ(w->cboOutKbn->itemText(5), QStringLiteral("6:日額者（給与一括）"));
    EXPECT_EQ(w->dayNENGET->GetValue(), n(201102));
    EXPECT_EQ(w->dayNENDO->GetValue(), n(2011));
    EXPECT_EQ(w->daySyorid->GetValue(), n(20100201));
    EXPECT_EQ(w->dayKijitu->GetValue(), n(20100201));
    EXPECT_EQ(w->numSEQNO->value(), n(1));
    EXPECT_EQ(w->numKOZA->value(), n(0));
    EXPECT_EQ(w->txtTOKU->text(), QString());
    EXPECT_EQ(w->numZFKBN1->value(), n(11));
    EXPECT_EQ(w->numZFKBN2->value(), n(22));
    EXPECT_EQ(w->numZFKYU->value(), n(1234));
    EXPECT_EQ(w->numZFKOYO->value(), n(2050));
    EXPECT_EQ(w->txtZFHAITO->text(), QStringLiteral("HAI  "));
    EXPECT_EQ(w->txtZFSAI->text(), QStringLiteral("123456"));
    // Only F10 and F12 are enabled.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), i == 9 || i == 11) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("実　行"));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(Vek710WindowTest, StartEndsWithoutManagementRecordOrDrive)
{
    {
        // With no management record, gnsStart shows a critical message and ends. With a record but
        // no media roots, it ends after the drive message.
        ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
        frmVek710 m;
        EXPECT_THROW(m.gnsStart(), ProcessEnded);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.last().text, QStringLiteral("管理マスタが読込できません。"));
        EXPECT_EQ(seam.last().title, QStringLiteral("財務会計用フロッピー作成"));
        EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    }
    seam.shown.clear();
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(),
                                   QStringLiteral("INSERT INTO SKKANRI (KEY, NENDO, SYORID) "
                                                  "VALUES ('KANRI', 2026, 202604)")));
    qputenv("VEK_MEDIA_ROOTS", "");
    frmVek710 m;
    EXPECT_THROW(m.gnsStart(), ProcessEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("選択可能なドライブが見つかりません。\r\n\r\n処理を中止します。"));
}

TEST_F(Vek710WindowTest, DateControlsTakeTheLatestEraThatIsSet)
{
    struct Case {
        const char* update;
        const char* letter;
        std::int64_t start;
    };
    // The letter and start follow the latest era start that is set (nonzero); with all three
    // unset, they fall back to S with start 0.
    const Case cases[] = {
        {"UPDATE \"名設定\" SET NENST2 = 19890108, NENST3 = 20190501", "R", 20190501},
        {"UPDATE \"名設定\" SET NENST2 = 0, NENST3 = 0", "S", 19261225},
        {"UPDATE \"名設定\" SET NENST2 = 19890108, NENST3 = 0", "H", 19890108},
        {"UPDATE \"名設定\" SET NENST2 = 0, NENST3 = 20190501", "R", 20190501},
        {"UPDATE \"名設定\" SET NENST1 = 0, NENST2 = 0, NENST3 = 0", "S", 0}, // the first, also unset
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DbFixture::execSql(data.envDbPath(), QString::fromUtf8(c.update)));
        // A new window for each case makes gnsStart read the settings again.
        w.reset();
        open();
        for (vek::ui::DateEntryBase* d :
             std::initializer_list<vek::ui::DateEntryBase*>{w->dayNENGET, w->dayNENDO, w->daySyorid, w->dayKijitu}) {
            EXPECT_EQ(d->EraLetter(), QString::fromLatin1(c.letter)) << c.update;
            EXPECT_EQ(d->EraStart(), n(c.start)) << c.update;
        }
    }
    EXPECT_EQ(w->dayNENGET->EraName(), QStringLiteral("昭和"));
}

TEST_F(Vek710WindowTest, EntryChecksStopAtTheFirstFault)
{
    open();
    struct Case {
        std::function<void()> setUp;
        const char* message;
        QWidget* focus;
    };
    // Each case keeps the earlier checks passing, so each press shows only the next fault: kind,
    // month, due date, then no data for May. Focus goes to the faulting control, or to the kind
    // list when no data is found.
    const Case cases[] = {
        {[this] {
             w->cboOutKbn->setCurrentIndex(-1);
             w->dayNENGET->SetValue(n(0));
         },
         "作成データ区分が選択されていません。", w->cboOutKbn},
        {[this] {
             w->cboOutKbn->setCurrentIndex(0);
             w->dayNENGET->SetValue(n(0));
         },
         "作成対象年月は省略できません。", w->dayNENGET},
        {[this] {
             w->dayNENGET->SetValue(n(202604));
             w->dayKijitu->SetValue(n(0));
         },
         "支払期日省略できません。", w->dayKijitu},
        {[this] {
             w->dayKijitu->SetValue(n(20260401));
             w->dayNENGET->SetValue(n(202605));
         },
         "該当データがありません。", w->cboOutKbn},
    };
    for (const Case& c : cases) {
        seam.shown.clear();
        c.setUp();
        w->pressKey(11);
        ASSERT_EQ(seam.shown.size(), 1u) << c.message;
        EXPECT_EQ(seam.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(seam.last().title, QStringLiteral("財務会計用フロッピー作成"));
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.message;
        expectStoppedWithFrameOpen();
    }
    // No failed check writes anything.
    EXPECT_TRUE(QDir(drive()).isEmpty());
    // The codes are stored only by a run that passed the checks.
    EXPECT_EQ(OpenedTable("VEK.INI", "SKKANRI").number("ZFKBN1"), n(11));
}

TEST_F(Vek710WindowTest, ARunOnAnEmptyMediumWritesTheFileAndEnds)
{
    open();
    // The ZFKBN1 typed as 99 is stored once the run passes the checks.
    w->numZFKBN1->setValue(n(99));
    w->dayKijitu->SetValue(n(20260401));
    EXPECT_TRUE(run(0));
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join(u'|').toStdString();
    EXPECT_EQ(readAll(file()), expectedAprilFile());
    // Hidden entries are listed too, so the medium holds nothing but the file.
    EXPECT_EQ(QDir(drive()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("QALVRIN.CSV")});
    EXPECT_EQ(OpenedTable("VEK.INI", "SKKANRI").number("ZFKBN1"), n(99));
}

TEST_F(Vek710WindowTest, AUsedMediumIsEmptiedOnlyAfterYes)
{
    open();
    QFile other(drive() + QStringLiteral("OLD.TXT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("old");
    other.close();
    ASSERT_TRUE(QDir().mkpath(drive() + QStringLiteral("SUB")));

    // No: nothing is deleted or written, the codes typed are stored all the same.
    w->txtZFHAITO->setText(QStringLiteral("12"));
    // This No answers the overwrite question asked for OLD.TXT and SUB.
    seam.answers = {MsgAnswer::No};
    bool lockedWhileAsking = false;
    // Runs while the question is up, recording whether the selection frame, both keys and the busy
    // state show the window locked.
    seam.onShow = [&](const vek::Message&) {
        lockedWhileAsking =
            !w->fraSelect->isEnabled() && !w->cmdPFKEY(9)->isEnabled() && !w->cmdPFKEY(11)->isEnabled() && w->busy();
    };
    EXPECT_FALSE(run(0));
    seam.onShow = nullptr;
    EXPECT_TRUE(lockedWhileAsking);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text,
              QStringLiteral("一部使用されたフロッピーがセットされています。[ ") + drive()
                  + QStringLiteral(" ]\r\n上書きしてもよろしいですか？"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Question);
    EXPECT_EQ(seam.last().buttons, vek::MsgButtons::YesNo);
    EXPECT_EQ(seam.last().defaultButton, vek::MsgDefault::Second); // Enter keeps the medium as it is
    EXPECT_TRUE(QFile::exists(other.fileName()));
    EXPECT_FALSE(QFile::exists(file()));
    // ZFHAITO 12 is stored padded to five.
    EXPECT_EQ(OpenedTable("VEK.INI", "SKKANRI").text("ZFHAITO"), QStringLiteral("12   "));
    expectStoppedWithFrameOpen();
    EXPECT_EQ(QApplication::focusWidget(), w->cboOutKbn);

    // Yes: the medium is emptied and the file written.
    w->txtZFHAITO->setText(QStringLiteral("HAI"));
    w->dayKijitu->SetValue(n(20260401));
    seam.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(run(0));
    // Two messages in all: the earlier question plus this run's. The subfolder SUB goes along with
    // OLD.TXT.
    EXPECT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(QDir(drive()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("QALVRIN.CSV")});
    EXPECT_EQ(readAll(file()), expectedAprilFile());
}

// A medium holding only hidden entries counts as unused: no question is asked, and the hidden file
// outlives the write.
TEST_F(Vek710WindowTest, HiddenFilesAloneAskNothing)
{
    open();
    QFile hidden(drive() + QStringLiteral(".hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    w->dayKijitu->SetValue(n(20260401));
    EXPECT_TRUE(run(0));
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_TRUE(QFile::exists(hidden.fileName()));
    EXPECT_EQ(readAll(file()), expectedAprilFile());
}

TEST_F(Vek710WindowTest, AMediumThatIsNotReadyStopsTheRun)
{
    open();
    // Removing the drive folder makes the medium not ready.
    ASSERT_TRUE(QDir(drive()).removeRecursively());
    EXPECT_FALSE(run(0));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    expectStoppedWithFrameOpen();
}

TEST_F(Vek710WindowTest, ARefundThatWouldGoNegativeStopsBeforeTheMediumIsTouched)
{
    open();
    QFile other(drive() + QStringLiteral("KEEP.TXT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The negative June sum is found before the medium is looked at, so KEEP.TXT stays and no
    // question is asked.
    EXPECT_FALSE(run(0, 202606));
    ASSERT_EQ(seam.shown.size(), 1u); // no overwrite question
    EXPECT_EQ(seam.last().text,
              QStringLiteral("ブロック 3 の所得税の課税対象額がマイナス（-20000）になるため、ファイルに書けません。"
                             "\r\n\r\n処理を中止します。"));
    EXPECT_TRUE(QFile::exists(other.fileName()));
    EXPECT_FALSE(QFile::exists(file()));
    expectStoppedWithFrameOpen();

    // The clerk can go on with another month in the same window.
    seam.answers = {MsgAnswer::Yes};
    w->dayKijitu->SetValue(n(20260401));
    EXPECT_TRUE(run(0, 202604));
    EXPECT_EQ(readAll(file()), expectedAprilFile());
}

TEST_F(Vek710WindowTest, AnInvalidDepartmentEndsTheProgramWithTheMediumUntouched)
{
    open();
    QFile other(drive() + QStringLiteral("KEEP.TXT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The program ends with a message that has no stop text, and the medium is not emptied.
    EXPECT_TRUE(run(0, 202607));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("無効な所属コードが含まれています。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFile::exists(other.fileName()));
}

TEST_F(Vek710WindowTest, AFullMediumLeavesNoFileAndLetsTheClerkTryAgain)
{
    open();
    QFile other(drive() + QStringLiteral("OLD.TXT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Once the medium is chosen, files may grow to 200 bytes only: the medium is full.
    std::optional<vek::testing::FileSizeLimit> limit;
    seam.answers = {MsgAnswer::Yes};
    // The 200-byte limit starts only once the question shows, so emptying OLD.TXT after Yes goes
    // through and only the write fails.
    seam.onShow = [&limit](const vek::Message& m) {
        if (m.icon == MsgIcon::Question) {
            limit.emplace(200);
            ASSERT_TRUE(limit->ok());
        }
    };
    const bool ended = run(0);
    // The limit is lifted before the checks so the retry can write.
    limit.reset();
    seam.onShow = nullptr;
    EXPECT_FALSE(ended);
    ASSERT_EQ(seam.shown.size(), 2u) << seam.texts().join(u'|').toStdString() << QFileInfo(file()).size();
    EXPECT_EQ(seam.last().text,
              QStringLiteral("ファイル %1 を書き込めません。書き込み先のディスクの空き容量が足りません。").arg(file()));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    // Neither OLD.TXT, removed after Yes, nor a partial file remains.
    EXPECT_TRUE(QDir(drive()).isEmpty()) << QDir(drive()).entryList().join(u' ').toStdString();
    expectStoppedWithFrameOpen();

    // With room again the same window writes the file.
    w->dayKijitu->SetValue(n(20260401));
    // The medium is empty now, so the retry asks nothing.
    EXPECT_TRUE(run(0));
    EXPECT_EQ(readAll(file()), expectedAprilFile());
}

TEST_F(Vek710WindowTest, EndKeyClosesAndEnds)
{
    open();
    // F10 ends at once, with no message and no write.
    EXPECT_THROW(w->pressKey(9), ProcessEnded);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_TRUE(QDir(drive()).isEmpty());
}

} // namespace
} // namespace vek710
