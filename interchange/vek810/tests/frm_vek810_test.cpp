/*
 * Drives the import window over a sample database and medium. SetUp checks the sample fixture and
 * reads the sample result file as its expected rows, start builds, starts and shows the window,
 * and run chooses a pay type and presses F12. The cases cover the window at start, the input
 * checks, a full import and its repeat, a missing file or medium, damaged files, and how the grid
 * scrolls and widens. Stored payments are counted in SKSYKEI before and after each run.
 */
#include "frm_vek810.h"
#include "result_import.h"

#include "cp932_text.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace vek810 {
namespace {

using vek::DbValue;
using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

class ImportWindowTest : public vek::testing::WindowTest<frmVek810> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        // The sample file's lines, read as code page 932, are the expected grid rows in order.
        const vek::Cp932Lines file = vek::readCp932Lines(resultFile());
        ASSERT_TRUE(file.error.ok());
        sampleLines = file.lines;
    }

    void start()
    {
        w = std::make_unique<frmVek810>();
        // gnsStart opens the tables and loads the window; it is also the step that ends the
        // program when the management record is missing.
        w->gnsStart();
        w->show();
    }

    // Chooses the pay type by its item data and presses F12.
    void run(int payType)
    {
        // findData turns the item data 1 to 3 into a list index; pressKey(11) is the twelfth key,
        // F12.
        w->cboKyusyu->setCurrentIndex(w->cboKyusyu->findData(payType));
        w->pressKey(11);
    }

    QString resultFile() const { return data.mediaDir() + QStringLiteral("/GKSYKEI.csv"); }
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(resultFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static std::int64_t payments() { return OpenedTable("VEK.INI", "SKSYKEI").count(); }

    vek::testing::SampleFixture data;
    QStringList sampleLines;
};

TEST_F(ImportWindowTest, StartsWithTheMediumTheProcessingMonthAndNoPayType)
{
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("送付用計算結果データ自動入力"));
    // The fixture's medium is the only drive listed, shown with a leading blank and a trailing
    // slash.
    ASSERT_EQ(w->cboDriveList->count(), 1);
    EXPECT_EQ(w->cboDriveList->currentText(), u' ' + data.mediaDir() + u'/');
    EXPECT_EQ(w->dt2Syorid->GetValue(), vek::Amount::fromInt(data.facts().processingMonth));
    EXPECT_EQ(w->cboKyusyu->currentIndex(), -1);
    EXPECT_EQ(w->cboKyusyu->itemText(2), QStringLiteral("3:差　額"));
    // At the start only F10 (index 9) and F12 (index 11) are enabled.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), i == 9 || i == 11) << i;
    }
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("実　行"));
    EXPECT_EQ(w->resultRows(), 0);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ImportWindowTest, AMissingManagementRecordEndsTheProgram)
{
    // With SKKANRI empty the start shows one critical message and ends the program with code 1.
    ASSERT_TRUE(DbFixture::execSql(data.mainDbPath(), QStringLiteral("DELETE FROM SKKANRI")));
    w = std::make_unique<frmVek810>();
    EXPECT_PROGRAM_ENDS(
        w->gnsStart(), 1,
        ::testing::AllOf(vek::testing::reportHolds(QStringLiteral("messages: 1\n")),
                         vek::testing::lastShown(MsgIcon::Critical, QStringLiteral("管理マスタが読込できません。"))));
}

TEST_F(ImportWindowTest, InputChecksBeforeAnything)
{
    start();
    // With no pay type chosen, F12 is refused first; then a zero month with pay type 1 is refused,
    // and no row appears.
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("給与種別が選択されていません"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, frmVek810::caption());

    w->dt2Syorid->SetValue(vek::Amount());
    run(1);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("支給年月の入力に誤りがあります"));
    EXPECT_EQ(w->resultRows(), 0);
}

TEST_F(ImportWindowTest, ImportsTheSampleFileAndASecondRunChangesNothing)
{
    start();
    const std::int64_t before = payments();
    run(1);
    EXPECT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();
    ASSERT_EQ(w->resultRows(), sampleLines.size());
    int stored = 0;
    for (int row = 1; row <= w->resultRows(); ++row) {
        // Column 0 numbers the rows from 1, and column 1 is the line's first column padded to
        // seven digits.
        EXPECT_EQ(w->cell(row, 0), QString::number(row));
        EXPECT_EQ(w->cell(row, 1), sampleLines[row - 1].section(u',', 0, 0).rightJustified(7, u'0'));
        EXPECT_TRUE(w->cell(row, 2).startsWith(u' '));
        // An empty result means stored; the sample holds exactly one line of pay type 1 and class
        // 8, which is shown but not aggregated.
        if (w->cell(row, 4).isEmpty()) {
            ++stored;
            EXPECT_EQ(w->cell(row, 3), QStringLiteral(" 令和 9年 1月追戻給料"));
        } else {
            EXPECT_EQ(w->cell(row, 4), result::kNotAggregated);
            EXPECT_EQ(w->cell(row, 3), QStringLiteral(" 令和 9年 1月発令延長（他所属分）"));
        }
    }
    EXPECT_EQ(stored, sampleLines.size() - 1);
    EXPECT_EQ(payments(), before + stored);
    EXPECT_TRUE(w->fraSelect->isEnabled());
    EXPECT_TRUE(w->cmdPFKEY(11)->isEnabled());
    EXPECT_TRUE(w->lblSyozk->text().startsWith(u' '));

    // The second run finds every stored line already stored, so every row has a result text and
    // the count does not change.
    run(1);
    ASSERT_EQ(w->resultRows(), sampleLines.size());
    for (int row = 1; row <= w->resultRows(); ++row) {
        EXPECT_FALSE(w->cell(row, 4).isEmpty()) << row;
    }
    EXPECT_EQ(payments(), before + stored);
}

TEST_F(ImportWindowTest, OtherPayTypeStoresNothing)
{
    start();
    const std::int64_t before = payments();
    // The sample's lines carry class 1, so choosing pay type 2 stores none of them; the class-8
    // line is still reported as not aggregated, because that check comes first.
    run(2);
    for (int row = 1; row <= w->resultRows(); ++row) {
        EXPECT_TRUE(w->cell(row, 4) == result::kOtherPayType || w->cell(row, 4) == result::kNotAggregated) << row;
    }
    EXPECT_EQ(payments(), before);
}

TEST_F(ImportWindowTest, FileNameIsFoundWithoutRegardToCase)
{
    // After the file is renamed with different case, the import still finds it and imports every
    // line.
    ASSERT_TRUE(QFile::rename(resultFile(), data.mediaDir() + QStringLiteral("/gksykei.CSV")));
    start();
    run(1);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->resultRows(), sampleLines.size());
}

TEST_F(ImportWindowTest, MissingFileOrMediumIsReportedAndTheGridKept)
{
    start();
    run(1);
    ASSERT_EQ(w->resultRows(), sampleLines.size());
    // With the file gone the medium is refused and the first run's grid stays; with the whole
    // directory gone the drive itself is reported.
    ASSERT_TRUE(QFile::remove(resultFile()));
    run(1);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("送付用フロッピーではありません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w->resultRows(), sampleLines.size());
    EXPECT_TRUE(w->fraSelect->isEnabled());

    ASSERT_TRUE(QDir(data.mediaDir()).removeRecursively());
    run(1);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.last().text, QStringLiteral("フロッピーがセットされていないか又は、初期化されていません。"));
    EXPECT_TRUE(w->cmdPFKEY(11)->isEnabled());
}

TEST_F(ImportWindowTest, ADamagedLineOrAnotherEncodingStoresNothing)
{
    // A UTF-8 character whose last byte starts a double-byte pair before a comma.
    const QByteArray utf8Line = sampleLines[0].replace(QStringLiteral(",2,"), QStringLiteral(",見,")).toUtf8();
    ASSERT_FALSE(vek::cp932::decode(utf8Line));
    const QByteArray good = sampleLines[1].toLatin1();
    const struct {
        const char* what;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"damaged second line", good + "\r\n" + good.left(20) + "\x81\r\n" + good + "\r\n", 2},
        {"UTF-8 file", good + "\r\n" + good + "\r\n" + utf8Line + "\r\n", 3},
        {"cut inside a character", good + "\r\n" + good + ",\x88", 2},
    };
    start();
    const std::int64_t before = payments();
    for (const auto& c : cases) {
        writeFile(c.bytes);
        // The messages of earlier cases are cleared, so each case counts only its own.
        seam.shown.clear();
        run(1);
        ASSERT_EQ(seam.shown.size(), 1u) << c.what;
        EXPECT_TRUE(seam.last().text.contains(QStringLiteral(" %1 行目").arg(c.line)))
            << seam.last().text.toStdString();
        EXPECT_TRUE(seam.last().text.endsWith(QStringLiteral("計算結果データは取り込んでいません。")));
        // A refused file shows no rows, not even for the good lines before the bad one.
        EXPECT_EQ(w->resultRows(), 0) << c.what;
        EXPECT_EQ(payments(), before) << c.what;
        EXPECT_TRUE(w->fraSelect->isEnabled());
    }
}

TEST_F(ImportWindowTest, AnEmptyFileGivesNoRows)
{
    writeFile({});
    start();
    run(1);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(w->resultRows(), 0);
    // With no rows the grid keeps its width of 10125 twips, the width it has when it does not
    // scroll.
    EXPECT_EQ(w->gridWidthTwips(), 10125);
}

TEST_F(ImportWindowTest, TheNewestRowStaysInViewFromTheSeventeenthLine)
{
    start();
    // Pay type 2 stores nothing, so the lines can repeat. Sixteen lines fit; with 20 the grid
    // scrolls, widens to 10365 twips, and the top row is 20 − 16 = 4.
    for (const int lines : {16, 20}) {
        QByteArray bytes;
        for (int i = 0; i < lines; ++i) {
            bytes += sampleLines[i % sampleLines.size()].toLatin1() + "\r\n";
        }
        writeFile(bytes);
        run(2);
        ASSERT_EQ(w->resultRows(), lines);
        EXPECT_EQ(w->gridWidthTwips(), lines > 16 ? 10365 : 10125) << lines;
        EXPECT_EQ(w->topRow(), lines > 16 ? lines - 16 : 1) << lines;
        EXPECT_TRUE(vek::testing::columnsShowWholeTexts(w->griKekka)) << lines; // pay type and result whole
    }
}

TEST_F(ImportWindowTest, EndKeyClosesAndEnds)
{
    start();
    // F10 ends the program with code 0 and shows no message.
    EXPECT_PROGRAM_ENDS(w->pressKey(9), 0, vek::testing::endedAfter({}));
}

} // namespace
} // namespace vek810
