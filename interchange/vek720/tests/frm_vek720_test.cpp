// The export window on the sample data: its load, the lists and the sort
// cascade, the department and date fields, the checks, the runs (no data, a
// cancelled dialog, a written file with its grid), the switching of the views
// and keys, and the runs whose file cannot be written.

#include "frm_vek720.h"

#include "cp932_text.h"
#include "sample_fixture.h"
#include "sample_model.h"
#include "screen_geometry.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace vek720 {
namespace {

using vek::Amount;
using vek::MsgIcon;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

Amount n(std::int64_t v)
{
    return Amount::fromInt(v);
}

const QDate kToday(2027, 1, 15);

class ExportWindowTest : public vek::testing::WindowTest<frmVek720> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        ASSERT_TRUE(out.isValid());
        // The window takes its clock as a function, so it always sees kToday. Names and samples
        // then come out fixed: the proposed file name MstTxt270115.csv and the date style item
        // 2:2027/01/15.
        w = std::make_unique<frmVek720>([] { return kToday; });
        w->setSaveFolder(out.path());
        // The fake chooser stands in for the file dialog. It records each request and returns
        // whatever chosen holds at call time, so a test can change the answer between presses. An
        // empty chosen is how the window sees a cancelled dialog.
        w->setSaveFileChooser([this](QWidget*, const SaveDialogRequest& request) {
            requests.push_back(request);
            return chosen;
        });
        // The window must be shown and active for the checks on QApplication::focusWidget to reach
        // it.
        ASSERT_TRUE(vek::testing::showActive(w.get()));
    }

    // A choice in a sort list as the clerk makes it.
    void chooseSort(int list, int item)
    {
        QComboBox* box = w->cboSort[static_cast<std::size_t>(list)];
        box->setCurrentIndex(item);
        // In Qt, setCurrentIndex does not emit activated; that signal comes only from user
        // interaction. The test emits it by hand so the cascade handler runs as it would for a
        // clerk's pick.
        emit box->activated(item);
    }

    // Collects every item text in order, leading blank included, so a comparison checks both which
    // keys are offered and their order.
    QStringList items(const QComboBox* box) const
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
        return texts;
    }

    // Only these output list entries selected.
    void chooseEntries(std::initializer_list<int> entries)
    {
        // Clears first because the window starts with all 36 entries selected, so only the listed
        // entries end up chosen.
        w->lstMain->clearSelection();
        for (int e : entries) {
            w->lstMain->item(e)->setSelected(true);
        }
    }

    QStringList fileLines(const QString& path) const
    {
        const vek::Cp932Lines read = vek::readCp932Lines(path);
        // A read error is a non-fatal expectation, so the test still compares whatever lines were
        // read and reports both problems.
        EXPECT_TRUE(read.error.ok()) << read.error.text().toStdString();
        return read.lines;
    }

    vek::testing::SampleFixture data;
    // Built from the same options as the window, so expected rows can be worked out independently
    // of the window's own query.
    vek::sample::SampleModel model{data.options()};
    QTemporaryDir out;
    QString chosen;
    std::vector<SaveDialogRequest> requests;
};

TEST_F(ExportWindowTest, LoadsItsListsBeforeItIsShown)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("職員マスタテキスト出力"));
    ASSERT_EQ(w->lstMain->count(), 36);
    EXPECT_EQ(w->lstMain->item(0)->text(), QStringLiteral("職員コード"));
    EXPECT_EQ(w->lstMain->item(32)->text(), QStringLiteral("発令所属名"));
    EXPECT_EQ(w->lstMain->item(33)->text(), QStringLiteral("調整数"));
    EXPECT_EQ(w->lstMain->item(34)->text(), QStringLiteral("住民税"));
    EXPECT_EQ(w->lstMain->item(35)->text(), QStringLiteral("市町村コード"));
    // Every output entry starts selected, so a run with no changes writes every column.
    EXPECT_EQ(w->lstMain->selectedItems().size(), 36);
    EXPECT_EQ(w->lstMain->currentRow(), 0);

    // Only the first sort list is filled at load: a blank then the five keys, each numbered by its
    // key. Lists 1 to 4 stay empty and disabled until the list before them has a choice.
    EXPECT_EQ(
        items(w->cboSort[0]),
        (QStringList{QString(), QStringLiteral("1:職員コード"), QStringLiteral("2:氏名(カナ)"),
                     QStringLiteral("3:職種コード"), QStringLiteral("4:所属コード"), QStringLiteral("5:生年月日")}));
    EXPECT_EQ(w->cboSort[0]->currentIndex(), 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(w->cboSort[i]->count(), 0);
        EXPECT_FALSE(w->cboSort[i]->isEnabled());
    }

    for (QComboBox* box : {w->cboSyosyuS, w->cboSyosyuE}) {
        ASSERT_EQ(box->count(), 7);
        EXPECT_EQ(box->itemText(0), QString());
        // Each job type item is its number, a colon and the name padded to 30 characters.
        EXPECT_EQ(box->itemText(1), QStringLiteral("1:") + QStringLiteral("講師").leftJustified(30));
        EXPECT_EQ(box->itemText(6), QStringLiteral("6:") + QStringLiteral("日額栄養職員").leftJustified(30));
        EXPECT_EQ(box->currentIndex(), 0);
    }

    // Each date style item shows today's date in that style, so the four samples all read
    // 2027-01-15.
    EXPECT_EQ(items(w->cboFormatDate),
              (QStringList{QStringLiteral("1:2027年 1月15日"), QStringLiteral("2:2027/01/15"),
                           QStringLiteral("3:令和 9年 1月15日"), QStringLiteral("4:R09/01/15")}));
    EXPECT_EQ(w->cboFormatDate->currentIndex(), 0);
    for (vek::ui::DateEntry* d : {w->da1SeiymdS, w->da1SkymdE, w->da1KnymdS, w->da1HaymdE}) {
        EXPECT_EQ(d->EraName(), QStringLiteral("令和"));
        EXPECT_EQ(d->EraStart(), n(20190501));
    }

    // cmdPFKEY(i) labels key i+1. Index 9 is key 10, which ends the program, and index 11 is key
    // 12, which runs the export; these two are the only keys enabled on the input view.
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("実　行"));
    EXPECT_TRUE(w->cmdPFKEY(8)->text().isEmpty());
    EXPECT_TRUE(w->frmMain->isVisible());
    EXPECT_FALSE(w->griMain->isVisible());
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(ExportWindowTest, SortCascadeOffersEachKeyOnce)
{
    chooseSort(0, 2); // 2:氏名(カナ)
    EXPECT_TRUE(w->cboSort[1]->isEnabled());
    EXPECT_EQ(items(w->cboSort[1]),
              (QStringList{QString(), QStringLiteral("1:職員コード"), QStringLiteral("3:職種コード"),
                           QStringLiteral("4:所属コード"), QStringLiteral("5:生年月日")}));
    // A filled follow-on list starts with no current item (-1) rather than the blank, so nothing
    // is picked until the clerk chooses.
    EXPECT_EQ(w->cboSort[1]->currentIndex(), -1);
    chooseSort(1, 1); // 1:職員コード
    EXPECT_EQ(items(w->cboSort[2]),
              (QStringList{QString(), QStringLiteral("3:職種コード"), QStringLiteral("4:所属コード"),
                           QStringLiteral("5:生年月日")}));
    // List 2 holds blank, 3, 4 and 5 at this point, so index 3 is key 5.
    chooseSort(2, 3); // 5:生年月日
    chooseSort(3, 1); // 3:職種コード
    // With four keys taken, the last list offers only the blank and the one key left.
    EXPECT_EQ(items(w->cboSort[4]), (QStringList{QString(), QStringLiteral("4:所属コード")}));
    chooseSort(4, 1);
    EXPECT_EQ(w->cboSort[4]->currentText(), QStringLiteral("4:所属コード"));

    // A new choice earlier on discards the later ones.
    chooseSort(1, 2); // 3:職種コード in place of 1
    // List 2 is rebuilt from the keys not taken by lists 0 and 1 (2 and 3), so key 1 comes back.
    EXPECT_EQ(items(w->cboSort[2]),
              (QStringList{QString(), QStringLiteral("1:職員コード"), QStringLiteral("4:所属コード"),
                           QStringLiteral("5:生年月日")}));
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(w->cboSort[i]->count(), 0);
        EXPECT_FALSE(w->cboSort[i]->isEnabled());
    }
    chooseSort(0, 0); // the empty item
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(w->cboSort[i]->count(), 0);
        EXPECT_FALSE(w->cboSort[i]->isEnabled());
    }
}

TEST_F(ExportWindowTest, DepartmentFieldsTakeTheCodeWithOrWithoutItsLetter)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool valid;
    };
    // The shown text and its validity are separate results. A bare or lower-case code gains an
    // upper-case E, but E4801 and E6001 are refused though shown. A non-digit or three-digit entry
    // is left as typed.
    const Case cases[] = {
        {"4001", "E4001", true},  {"e4001", "E4001", true},  {"E5799", "E5799", true}, {"E4801", "E4801", false},
        {"6001", "E6001", false}, {"E4x01", "E4x01", false}, {"400", "400", false},
    };
    for (const Case& c : cases) {
        // Each case refocuses and clears the field, so the keystrokes start from an empty text.
        w->txtSyozokS->setFocus();
        w->txtSyozokS->clear();
        QTest::keyClicks(w->txtSyozokS, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtSyozokS->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(w->departmentFromValid(), c.valid) << c.typed;
    }
    // setText also applies the prefix, so it does not depend on typing.
    w->txtSyozokE->setText(QStringLiteral("5002"));
    EXPECT_EQ(w->txtSyozokE->text(), QStringLiteral("E5002"));
    EXPECT_TRUE(w->departmentToValid());

    // Entering a field selects its whole text.
    w->txtSyozokE->deselect();
    w->txtSyozokE->setFocus();
    // Lets the focus-in handling run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(w->txtSyozokE->selectedText(), QStringLiteral("E5002"));
}

TEST_F(ExportWindowTest, RangeEndsStartAsTheirStart)
{
    w->da1SeiymdS->setFocus();
    QTest::keyClicks(w->da1SeiymdS, QStringLiteral("19800401"));
    w->da1SeiymdE->setFocus();
    // Leaving the start copies its value into the empty end: 19800401 in, 19800401 out.
    EXPECT_EQ(w->da1SeiymdE->GetValue(), n(19800401));

    w->da1KnymdS->setFocus();
    QTest::keyClicks(w->da1KnymdS, QStringLiteral("20260401"));
    w->nu1SyokcdS->setFocus();
    EXPECT_EQ(w->da1KnymdE->GetValue(), n(20260401));

    // Social insurance: on entering the start, the end takes the start's value of then.
    w->da1SkymdS->SetValue(n(20260101));
    w->da1SkymdE->SetValue(n(20261231));
    w->da1SkymdS->setFocus();
    EXPECT_EQ(w->da1SkymdE->GetValue(), n(20260101));
    QTest::keyClicks(w->da1SkymdS, QStringLiteral("20260301"));
    w->nu1SyokcdS->setFocus();
    // The end keeps 20260101, the value copied on entry, not the 20260301 typed afterwards.
    EXPECT_EQ(w->da1SkymdE->GetValue(), n(20260101));

    // The appointment range has no link.
    w->da1HaymdS->setFocus();
    QTest::keyClicks(w->da1HaymdS, QStringLiteral("20260401"));
    w->nu1SyokcdS->setFocus();
    EXPECT_EQ(w->da1HaymdE->GetValue(), Amount());
}

TEST_F(ExportWindowTest, ChecksShowTheirMessageAndFocusTheField)
{
    w->nu1SyokcdS->setValue(n(100));
    // Each press of key 12 stops at the first failing check and shows one message. Every later
    // step clears the field that failed before, so the next check is reached.
    press(12);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("終了職員コードが入力されていません。"));
    EXPECT_EQ(seam.last().title, QStringLiteral("職員マスタテキスト出力"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), w->nu1SyokcdE);

    w->nu1SyokcdE->setValue(n(50));
    press(12);
    EXPECT_EQ(seam.last().text, QStringLiteral("開始職員コードが終了職員コードより後の職員コードになっています。"));
    EXPECT_EQ(QApplication::focusWidget(), w->nu1SyokcdS);

    w->nu1SyokcdS->setValue(Amount());
    w->nu1SyokcdE->setValue(Amount());
    w->cboSyosyuS->setCurrentIndex(4);
    w->cboSyosyuE->setCurrentIndex(3);
    press(12);
    EXPECT_EQ(seam.last().text, QStringLiteral("開始職種が終了職種より後の職種になっています。"));
    EXPECT_EQ(QApplication::focusWidget(), w->cboSyosyuS);

    w->cboSyosyuS->setCurrentIndex(0);
    w->cboSyosyuE->setCurrentIndex(0);
    w->txtSyozokS->setText(QStringLiteral("E4801"));
    w->txtSyozokE->setText(QStringLiteral("E4900"));
    press(12);
    EXPECT_EQ(seam.last().text, QStringLiteral("所属コードの形式が正しくありません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtSyozokS);

    w->txtSyozokS->clear();
    w->txtSyozokE->clear();
    w->da1HaymdS->setFocus();
    // 2023 is not a leap year, so 2023-02-29 is no calendar date.
    QTest::keyClicks(w->da1HaymdS, QStringLiteral("20230229"));
    w->da1HaymdE->SetValue(n(20260401));
    press(12);
    EXPECT_EQ(seam.last().text, QStringLiteral("入力された開始発令期間が暦上日ではありません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->da1HaymdS);

    w->da1HaymdS->SetValue(Amount());
    w->da1HaymdE->SetValue(Amount());
    w->lstMain->clearSelection();
    press(12);
    EXPECT_EQ(seam.last().text, QStringLiteral("出力対象が選択されていません。"));
    EXPECT_EQ(QApplication::focusWidget(), w->lstMain);
    // No failing check reaches the save chooser or leaves the builder open.
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(w->builder().isOpen());
}

TEST_F(ExportWindowTest, NothingFoundAndACancelledDialogWriteNothing)
{
    // Staff codes 1 to 2 match no record, so the run stops with a message before any dialog.
    w->nu1SyokcdS->setValue(n(1));
    w->nu1SyokcdE->setValue(n(2));
    press(12);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("該当するデータが登録されていません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(QApplication::focusWidget(), w->nu1SyokcdS);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(w->builder().isOpen());

    w->nu1SyokcdS->setValue(Amount());
    w->nu1SyokcdE->setValue(Amount());
    chosen.clear(); // the clerk cancels
    press(12);
    ASSERT_EQ(requests.size(), 1u);
    // The proposed name is built from today, in the folder set at SetUp.
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("MstTxt270115.csv"));
    EXPECT_EQ(requests[0].folder, out.path());
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(w->saveCount(), 0);
    EXPECT_FALSE(w->gridShown());
    EXPECT_FALSE(w->builder().isOpen());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());

    // A cancelled run does not advance the numbering, so the next proposal is the same name.
    press(12);
    EXPECT_EQ(requests.back().proposedName, QStringLiteral("MstTxt270115.csv"));
}

TEST_F(ExportWindowTest, ARunWritesTheFileAndShowsItsRows)
{
    // Day-rate staff; code, birth date and department; by birth date then code; style 2.
    w->cboSyosyuS->setCurrentIndex(5);
    w->cboSyosyuE->setCurrentIndex(6);
    // Entries 0, 5 and 7 give the columns for code, department and birth date, per the title line
    // expected below.
    chooseEntries({0, 5, 7});
    // Index 5 in list 0 is key 5 (birth date); list 1 then holds blank, 1, 2, 3, 4, so index 1 is
    // key 1.
    chooseSort(0, 5);
    chooseSort(1, 1);
    // Index 1 is the second date style, year/month/day with slashes.
    w->cboFormatDate->setCurrentIndex(1);
    chosen = out.filePath(QStringLiteral("day-rate")); // no extension typed
    press(12);
    ASSERT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();

    QList<const vek::sample::Staff*> staff;
    for (const vek::sample::Staff& s : model.staff()) {
        if (s.jobType == 5 || s.jobType == 6) {
            staff << &s;
        }
    }
    std::sort(staff.begin(), staff.end(),
              [](auto* a, auto* b) { return std::pair(a->birth, a->code) < std::pair(b->birth, b->code); });
    ASSERT_EQ(staff.size(), 8);
    QStringList expected{QStringLiteral("職員コード,所属コード,生年月日")};
    for (const vek::sample::Staff* s : staff) {
        // birth is a yyyymmdd integer: 19800401 splits into 1980, 04 and 01, each padded to two
        // digits.
        expected << QStringLiteral("%1,%2,%3/%4/%5")
                        .arg(s->code)
                        .arg(s->department)
                        .arg(s->birth / 10000)
                        .arg(s->birth / 100 % 100, 2, 10, QLatin1Char('0'))
                        .arg(s->birth % 100, 2, 10, QLatin1Char('0'));
    }
    // The window adds .csv to a chosen name that has no extension.
    const QString file = out.filePath(QStringLiteral("day-rate.csv"));
    EXPECT_EQ(fileLines(file), expected);
    // The folder holds only the finished file, with nothing left over from writing it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("day-rate.csv")});

    // The grid: "№" and the titles, then one numbered row per record.
    EXPECT_TRUE(w->gridShown());
    EXPECT_TRUE(w->griMain->isVisible());
    EXPECT_FALSE(w->frmMain->isVisible());
    ResultGrid* g = w->griMain;
    EXPECT_EQ(g->recordRows(), 8);
    EXPECT_EQ(g->gridColumns(), 4);
    EXPECT_EQ(g->cellText(0, 0), QStringLiteral("№"));
    EXPECT_EQ(g->cellText(0, 1), QStringLiteral("職員コード"));
    EXPECT_EQ(g->cellText(0, 3), QStringLiteral("生年月日"));
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(g->cellText(row, 0), QString::number(row));
        // Joining the three record cells with commas gives the file line; expected[row] lines up
        // because expected[0] is the title.
        EXPECT_EQ(QStringList({g->cellText(row, 1), g->cellText(row, 2), g->cellText(row, 3)}).join(u','),
                  expected[row]);
    }
    // Measured widths: the widest text and a full-width blank, never narrower than the number column.
    const QFontMetrics metrics(w->font());
    // Column 3's width is measured from the first record's date text plus a full-width blank.
    EXPECT_EQ(g->gridColumnWidth(3), metrics.horizontalAdvance(expected[1].section(u',', 2) + QStringLiteral("　")));
    EXPECT_EQ(g->gridColumnWidth(1), metrics.horizontalAdvance(QStringLiteral("職員コード　")));
    EXPECT_GE(g->gridColumnWidth(0), vek::twips(600));
    EXPECT_TRUE(vek::testing::columnsShowWholeTexts(g)); // department names and titles whole
    EXPECT_EQ(g->rowHeight(0), vek::twips(315));

    // Only F9 works on the grid; it goes back with every entry as it was.
    EXPECT_EQ(enabledKeys(), (std::set<int>{9}));
    EXPECT_EQ(w->cmdPFKEY(8)->text(), QStringLiteral("前項目"));
    EXPECT_TRUE(w->cmdPFKEY(9)->text().isEmpty());
    EXPECT_TRUE(w->cmdPFKEY(11)->text().isEmpty());
    // Key 10 is disabled on the grid, so pressing it neither ends the program nor throws; key 12
    // is likewise inert, which leaves the request count at 1.
    EXPECT_NO_THROW(press(10));
    press(12);
    EXPECT_EQ(requests.size(), 1u);
    // Key 9 returns to the input view with every choice kept as before the run.
    press(9);
    EXPECT_FALSE(w->gridShown());
    EXPECT_TRUE(w->frmMain->isVisible());
    EXPECT_FALSE(w->griMain->isVisible());
    EXPECT_EQ(enabledKeys(), (std::set<int>{10, 12}));
    EXPECT_EQ(w->cboSyosyuS->currentIndex(), 5);
    EXPECT_EQ(w->cboSort[1]->currentText(), QStringLiteral("1:職員コード"));
    EXPECT_EQ(w->lstMain->selectedItems().size(), 3);
    EXPECT_FALSE(w->builder().isOpen());

    // The next run proposes the numbered name and replaces a file chosen again.
    press(12);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].proposedName, QStringLiteral("MstTxt270115(1).csv"));
    EXPECT_EQ(fileLines(file), expected);
    EXPECT_EQ(w->saveCount(), 2);
    press(9);
    chosen.clear();
    // A cancel after two saves proposes (2) and does not count as a save.
    press(12);
    EXPECT_EQ(requests.back().proposedName, QStringLiteral("MstTxt270115(2).csv"));
    EXPECT_EQ(w->saveCount(), 2);
}

TEST_F(ExportWindowTest, EveryStaffRecordWithEveryColumnByDefault)
{
    // A name that already ends in .CSV is used as given, with no second extension.
    chosen = out.filePath(QStringLiteral("all.CSV"));
    press(12);
    ASSERT_TRUE(seam.shown.empty());
    const QStringList lines = fileLines(out.filePath(QStringLiteral("all.CSV")));
    // With no ranges and all entries selected, the sample yields 40 records plus the title line.
    ASSERT_EQ(lines.size(), 41);
    EXPECT_EQ(lines[0].split(u',').size(), kColumnCount);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1000001,")));
    // The default first date style writes the birth date as year, month and day in kanji.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",1967年 7月28日,"))) << lines[1].toStdString();
    EXPECT_EQ(w->griMain->recordRows(), 40);
    // The grid has one column more than the file, for the № column.
    EXPECT_EQ(w->griMain->gridColumns(), kColumnCount + 1);
}

// A file that cannot be created: the message, the input view, nothing left
// under the chosen name, and the window ready for the next run.
void expectFailedRun(FakeMessageSeam& seam, frmVek720& w)
{
    // One Critical message, and the window is back on the input view with the builder closed. Keys
    // 12 and 10 are enabled and key 9 is not, so a new run can start.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("書き込めません"))) << seam.last().text.toStdString();
    EXPECT_FALSE(w.gridShown());
    EXPECT_TRUE(w.frmMain->isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.builder().isOpen());
    EXPECT_TRUE(w.cmdPFKEY(11)->isEnabled());
    EXPECT_TRUE(w.cmdPFKEY(9)->isEnabled());
    EXPECT_FALSE(w.cmdPFKEY(8)->isEnabled());
}

TEST_F(ExportWindowTest, AFileThatCannotBeCreatedIsReportedAndTheWindowStaysUsable)
{
    // Creates a regular file so that a path beneath it cannot be created.
    const QString plain = out.filePath(QStringLiteral("plain"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    chosen = plain + QStringLiteral("/staff.csv"); // a folder that is a regular file
    press(12);
    expectFailedRun(seam, *w);
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("staff.csv")));
    // The failed run leaves no partial file under the chosen name.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});

    // The next run writes where it can.
    seam.shown.clear();
    chosen = out.filePath(QStringLiteral("good.csv"));
    press(12);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(fileLines(chosen).size(), 41);
}

TEST_F(ExportWindowTest, AFailureHalfwayLeavesNoFileAndReturnsToTheEntries)
{
    // The third record holds a character that code page 932 cannot hold.
    ASSERT_TRUE(vek::testing::DbFixture::execSql(
        data.mainDbPath(), QStringLiteral("UPDATE SKSYOKU SET SIMKNJ = '見本\U0001F600' WHERE SYOKCD = 1000015;")));
    chosen = out.filePath(QStringLiteral("half.csv"));
    press(12);
    expectFailedRun(seam, *w);
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("4 行目"))) << seam.last().text.toStdString();
    // Hidden files are listed too, so no hidden leftover from the write may remain.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportWindowTest, AReadOnlyFolderKeepsItsEarlierFile)
{
    // Permission bits do not stop the superuser, so the failure could not be produced.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not stop the superuser";
    }
    QDir dir(out.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("locked")));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    const QString earlier = locked + QStringLiteral("/MstTxt270115.csv");
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    // Only the folder loses its write permission; the earlier file keeps its own, yet the test
    // expects it untouched.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    chosen = earlier;
    press(12);
    // Permissions are restored before any assertion, so a failing ASSERT still lets QTemporaryDir
    // remove the folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectFailedRun(seam, *w);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("MstTxt270115.csv")});
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier\r\n"));
}

TEST(SaveDialog, SettingsAndTheChosenPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SaveDialogRequest request{dir.path(), QStringLiteral("MstTxt270115.csv"), QPoint(40, 30)};
    QString title;
    QStringList filters;
    QString folder;
    QStringList proposed;
    // The single-shot timer fires once the dialog's modal loop is running. It must be armed before
    // showSaveDialog, which blocks until the dialog closes; it reads the settings from the active
    // modal widget and then answers.
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles();
            if (accept) {
                // A name typed without an extension comes back as staff.csv in the dialog's
                // folder.
                dialog->selectFile(QStringLiteral("staff"));
                static_cast<QDialog*>(dialog)->accept(); // the dialog's own accept, as its button
            } else {
                dialog->reject();
            }
        });
    };
    answer(true);
    EXPECT_EQ(showSaveDialog(nullptr, request), QDir(dir.path()).filePath(QStringLiteral("staff.csv")));
    EXPECT_EQ(title, QStringLiteral("ファイル名を付けて保存"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("カンマ区切り形式(.csv) (*.csv)")});
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(QFileInfo(proposed[0]).fileName(), QStringLiteral("MstTxt270115.csv"));

    answer(false);
    // A rejected dialog returns an empty string, the same value the window's chooser treats as a
    // cancel.
    EXPECT_EQ(showSaveDialog(nullptr, request), QString());
}

TEST_F(ExportWindowTest, EndKeyEndsTheProgram)
{
    // Key 10 ends the program with exit status 0.
    EXPECT_PROGRAM_ENDS(press(10), 0, vek::testing::endedAfter({}));
}

} // namespace
} // namespace vek720
