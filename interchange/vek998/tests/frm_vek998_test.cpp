#include "frm_vek998.h"

#include "cp932_text.h"
#include "ini_file.h"
#include "sample_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace vek998 {
namespace {

using vek::MsgIcon;
using vek::testing::DbFixture;
using vek::testing::OpenedTable;
using vek::ui::FakeMessageSeam;
using vek::ui::ProcessEnded;

const QString kHeader = QStringLiteral("コード,都道府県,市町村,名称,都道府県名,市町村名");

class UpdateWindowTest : public vek::testing::WindowTest<frmVek998> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.ok()) << data.error().toStdString();
        w = std::make_unique<frmVek998>();
        w->setClosingPause(0);
        w->setFileChooser([this](const QString& folder) {
            offered = folder;
            return chosen;
        });
        QObject::connect(w.get(), &frmVek998::gaugeChanged, [this](int percent) {
            gauge << percent;
            hourglass << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        });
        w->show();
        w->gnsStart();
        gauge.clear();
        hourglass.clear();
    }

    QString sampleFile() const { return data.mediaDir() + QStringLiteral("/SHICHOSON.CSV"); }
    QString file(const QStringList& lines) const
    {
        const QString path = data.root() + QStringLiteral("/pref.csv");
        EXPECT_TRUE(vek::writeCp932Lines(path, lines).ok());
        return path;
    }
    void choose(const QString& path)
    {
        chosen = path;
        w->pressKey(0);
    }
    static std::int64_t tableRows(const QString& criteria = {})
    {
        return OpenedTable("VEKENV.INI", "市町村", criteria).count();
    }

    void expectIdle()
    {
        const QString path = w->txtFullPass->text();
        EXPECT_EQ(w->lblMsg->text(),
                  path.isEmpty() ? QStringLiteral(
                      "都道府県・市町村データの一括更新を行います。\n\n更新元のＣＳＶファイルを指定してください。")
                                 : QStringLiteral("都道府県・市町村データの一括更新を行います。\n\n") + path);
        EXPECT_EQ(w->prgGauge->text(), QStringLiteral("0 %"));
        EXPECT_TRUE(w->cmdPFKEY(0)->isEnabled());
        EXPECT_TRUE(w->cmdPFKEY(9)->isEnabled());
        EXPECT_EQ(w->cmdPFKEY(11)->isEnabled(), !w->txtFullPass->text().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    vek::testing::SampleFixture data;
    QString chosen;
    QString offered;
    QList<int> gauge;
    QList<bool> hourglass;
};

TEST_F(UpdateWindowTest, StartsIdleWithOnlyTheFileAndEndKeys)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("都道府県・市町村データ一括更新"));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->txtFullPass->text(), QString());
    EXPECT_EQ(w->cmdPFKEY(0)->text(), QStringLiteral("ファイル"));
    EXPECT_EQ(w->cmdPFKEY(9)->text(), QStringLiteral("終　了"));
    EXPECT_EQ(w->cmdPFKEY(11)->text(), QStringLiteral("実　行"));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w->cmdPFKEY(i)->isEnabled(), i == 0 || i == 9) << i;
    }
    expectIdle();
    EXPECT_EQ(w->fraGauge->title(), QStringLiteral("進行状況"));
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(UpdateWindowTest, FileChoiceTakesOnlyAFileWithTheHeader)
{
    // The first time the dialog opens on the first drive; its side bar lists the drives.
    choose(QString()); // cancelled
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_FALSE(w->cmdPFKEY(11)->isEnabled());
    EXPECT_EQ(offered, data.mediaDir() + u'/');
    ASSERT_FALSE(w->offeredSidebar().isEmpty());
    EXPECT_EQ(w->offeredSidebar().first(), QUrl::fromLocalFile(data.mediaDir() + u'/'));
    EXPECT_EQ(
        w->lblMsg->text(),
        QStringLiteral("都道府県・市町村データの一括更新を行います。\n\n更新元のＣＳＶファイルを指定してください。"));

    // The label names the chosen file.
    choose(sampleFile());
    EXPECT_EQ(w->txtFullPass->text(), sampleFile());
    EXPECT_EQ(w->lblMsg->text(), QStringLiteral("都道府県・市町村データの一括更新を行います。\n\n") + sampleFile());
    EXPECT_TRUE(w->cmdPFKEY(11)->isEnabled());
    EXPECT_TRUE(w->cmdPFKEY(0)->isEnabled());

    // A refused file keeps the earlier path; the dialog opens in its folder.
    choose(file({QStringLiteral("ｺｰﾄﾞ,都道府県,市町村,名称,都道府県名,市町村名")}));
    EXPECT_EQ(offered, data.mediaDir());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("指定されたファイルは一括更新用データではありません。"));
    EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(seam.last().title, frmVek998::caption());
    EXPECT_EQ(w->txtFullPass->text(), sampleFile());
    EXPECT_TRUE(w->cmdPFKEY(11)->isEnabled());
    EXPECT_TRUE(w->lblMsg->text().endsWith(sampleFile()));
}

TEST_F(UpdateWindowTest, FileKeyOpensTheSystemsOwnDialogOnTheDrives)
{
    // Qt's own dialog, not the desktop's: Japanese whatever the desktop's language,
    // and the drives in its side bar.
    w->setFileChooser({});
    bool own = false;
    QString title;
    QStringList filters;
    QString folder;
    QList<QUrl> sidebar;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        own = dialog->testOption(QFileDialog::DontUseNativeDialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        for (const QUrl& url : dialog->sidebarUrls()) {
            sidebar << url.adjusted(QUrl::StripTrailingSlash);
        }
        dialog->reject();
    });
    w->pressKey(0);
    EXPECT_TRUE(own);
    EXPECT_EQ(title, QStringLiteral("ファイルを開く"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("都道府県・市町村ＣＳＶデータ (*.CSV *.csv)")});
    EXPECT_EQ(folder, QDir(data.mediaDir()).absolutePath());
    ASSERT_FALSE(sidebar.isEmpty());
    EXPECT_EQ(sidebar.first(), QUrl::fromLocalFile(QDir(data.mediaDir()).absolutePath()));
    EXPECT_EQ(w->txtFullPass->text(), QString());
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(UpdateWindowTest, AGoodFileReplacesTheTableWithTheGaugeAndTheHourglass)
{
    ASSERT_TRUE(DbFixture::execSql(data.envDbPath(),
                                   QStringLiteral("DELETE FROM 市町村 WHERE KENCD = 8;"
                                                  "INSERT INTO 市町村 (KENCD, SHICD, KENNAM, SHINAM, DSPKBN) "
                                                  "VALUES (0, 1, '残る', '残る', 1), (45, 1, '消える', '消える', 1)")));
    choose(sampleFile());
    w->pressKey(11);
    EXPECT_TRUE(seam.shown.empty()) << seam.last().text.toStdString();
    const auto& facts = data.facts();
    const int rows = 1 + facts.homeMunicipalities + facts.otherPrefectures.size() * (1 + facts.municipalitiesPerOther);
    EXPECT_EQ(tableRows(), rows + 1);
    EXPECT_EQ(tableRows(QStringLiteral("KENCD = 0")), 1);
    EXPECT_EQ(tableRows(QStringLiteral("KENCD = 45")), 0);
    EXPECT_EQ(tableRows(QStringLiteral("KENCD = 8")), 1 + facts.municipalitiesPerOther);
    EXPECT_EQ(tableRows(QStringLiteral("DSPKBN = 0")), 1 + facts.homeMunicipalities);
    // 47 lines: step 5, nine steps after line 45, then full, then back to rest.
    EXPECT_EQ(gauge, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 0}));
    EXPECT_EQ(hourglass.mid(0, 11), QList<bool>(11, true));
    expectIdle();
    EXPECT_EQ(w->txtFullPass->text(), sampleFile());
}

TEST_F(UpdateWindowTest, GaugeOfNineHundredLinesAndOfFewerThanNine)
{
    QStringList lines{kHeader};
    for (int i = 1; i < 900; ++i) {
        lines << QStringLiteral("%1,%2,%3,x,県%2,市%3").arg(100000 + i).arg(1 + i / 100).arg(i % 100 + 1);
    }
    choose(file(lines));
    w->pressKey(11);
    EXPECT_EQ(gauge, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 0}));
    EXPECT_EQ(tableRows(), 899 + 9);

    gauge.clear();
    choose(file({kHeader, QStringLiteral("011002,1,100,x,北海道,札幌市")}));
    w->pressKey(11);
    EXPECT_EQ(gauge, (QList<int>{10, 100, 0}));
    EXPECT_EQ(tableRows(), 2);
}

TEST_F(UpdateWindowTest, WithoutAHomePrefectureEveryRowIsOther)
{
    ASSERT_EQ(vek::IniFile::write(data.deployIniPath(), QStringLiteral("SYSTEM"), QStringLiteral("KENCD"), QString()),
              vek::IniFile::WriteError::None);
    choose(sampleFile());
    w->pressKey(11);
    EXPECT_GT(tableRows(), 0);
    EXPECT_EQ(tableRows(QStringLiteral("DSPKBN = 0")), 0);
}

TEST_F(UpdateWindowTest, ABadOrVanishedFileChangesNothing)
{
    const std::int64_t before = tableRows();
    const struct {
        const char* what;
        QStringList lines;
        QString text;
    } cases[] = {
        {"bad prefecture code",
         {kHeader, QStringLiteral("011002,1,100,x,北海道,札幌市"), QStringLiteral("012025,100000,202,x,北海道,函館市")},
         QStringLiteral("更新元ファイルの 3 行目、2 番目の値（都道府県コード）「100000」は取り込めません。")},
        {"cut short",
         {kHeader, QStringLiteral("011002,1,100,x,北海道,札幌市"), QStringLiteral("012025,1,2")},
         QStringLiteral("更新元ファイルの 3 行目は項目が足りません。ファイルが途中で切れています。")},
    };
    for (const auto& c : cases) {
        seam.shown.clear();
        choose(file(c.lines));
        w->pressKey(11);
        ASSERT_EQ(seam.shown.size(), 1u) << c.what;
        EXPECT_EQ(seam.last().text, c.text + QStringLiteral("\r\n\r\n都道府県・市町村データは更新していません。"));
        EXPECT_EQ(seam.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(tableRows(), before) << c.what;
        expectIdle();
    }

    // The file changed after the choice: its header is checked again.
    const QString path = file({kHeader, QStringLiteral("011002,1,100,x,北海道,札幌市")});
    choose(path);
    ASSERT_TRUE(vek::writeCp932Lines(path, {QStringLiteral("011002,1,100,x,北海道,札幌市")}).ok());
    seam.shown.clear();
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().text, QStringLiteral("指定されたファイルは一括更新用データではありません。"));

    // The file is gone by the time F12 is pressed.
    ASSERT_TRUE(QFile::remove(path));
    seam.shown.clear();
    w->pressKey(11);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.last().text.contains(QStringLiteral("pref.csv")));
    EXPECT_EQ(tableRows(), before);
    expectIdle();
}

TEST_F(UpdateWindowTest, AnEnvironmentDatabaseThatCannotBeWrittenEndsTheStart)
{
    ASSERT_TRUE(QFile::setPermissions(data.envDbPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    frmVek998 other;
    EXPECT_THROW(other.gnsStart(), ProcessEnded);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_EQ(seam.last().title, frmVek998::caption());
    EXPECT_FALSE(other.isEnabled());
}

TEST_F(UpdateWindowTest, EndKeyAndClosingEndTheProgram)
{
    EXPECT_PROGRAM_ENDS(w->pressKey(9), 0, vek::testing::endedAfter({}));
    EXPECT_PROGRAM_ENDS(w->close(), 0, vek::testing::endedAfter({}));
}

} // namespace
} // namespace vek998
