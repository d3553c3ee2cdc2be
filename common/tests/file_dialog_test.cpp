// The system's file dialog: Qt's own dialog with the caller's settings, names
// matched without regard to case, and a detail view whose columns show their
// Japanese texts whole.

#include "file_dialog.h"

#include "program_locale.h"
#include "qt_print_to.h"
#include "qt_translation.h"
#include "window_test_helpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vek::ui {
namespace {

// Qt's system locale in Japanese, read before main() makes the application, the
// way every program starts.
const bool kJapaneseSystemLocale = useJapaneseSystemLocale();

// The dialog keeps its column and side bar widths in the user's settings for the
// next dialog; the tests start from none and leave the user's settings alone.
const bool kOwnSettings = [] {
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    return home.isValid();
}();

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kJapaneseSystemLocale);
        ASSERT_TRUE(kOwnSettings);
        ASSERT_TRUE(installQtTranslation()) << "Qt's Japanese translation (qtbase_ja) is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // A file of `bytes` bytes in the folder, last changed at `changed`.
    QString writeFile(const QString& name, int bytes,
                      const QDateTime& changed = QDateTime(QDate(2026, 12, 15), QTime(9, 5)))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)); // dated once written
        file.setFileTime(changed, QFileDevice::FileModificationTime);
        return path;
    }

    // The dialog shown and its folder listed: the detail view with `rows` rows.
    static QTreeView* shownLoaded(QFileDialog& dialog, int rows)
    {
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (model == nullptr || view == nullptr) {
            ADD_FAILURE() << "the dialog has no detail view";
            return nullptr;
        }
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.show();
        const bool listed =
            QTest::qWaitFor([&] { return !loaded.isEmpty() && model->rowCount(view->rootIndex()) == rows; });
        EXPECT_TRUE(listed) << model->rowCount(view->rootIndex()) << " rows listed";
        QCoreApplication::processEvents();
        return view;
    }

    // The texts of a row of the detail view.
    static QStringList rowTexts(const QTreeView& view, const QString& name)
    {
        const auto* model = static_cast<const QFileSystemModel*>(view.model());
        const QModelIndex row = model->index(QDir(model->filePath(view.rootIndex())).filePath(name));
        QStringList texts;
        for (int c = 0; c < model->columnCount(row.parent()); ++c) {
            texts << model->data(row.siblingAtColumn(c)).toString();
        }
        return texts;
    }

    QTemporaryDir dir;
};

TEST_F(FileDialogTest, DetailViewShowsSizeTypeAndDateWhole)
{
    writeFile(QStringLiteral("abc.csv"), 159);
    QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("media-in")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("media-out")));

    FileDialogRequest request;
    request.title = QStringLiteral("ファイルを開く");
    request.folder = dir.path();
    request.filter = QStringLiteral("ＣＳＶデータ (*.csv)");
    request.sidebar = {QUrl::fromLocalFile(folder.filePath(QStringLiteral("media-in"))),
                       QUrl::fromLocalFile(folder.filePath(QStringLiteral("media-out")))};
    const auto dialog = makeFileDialog(nullptr, request);
    dialog->setViewMode(QFileDialog::Detail); // as the dialog starts, whatever a clerk chose before
    QTreeView* view = shownLoaded(*dialog, 3);
    ASSERT_NE(view, nullptr);

    // Japanese texts, wider than the dialog's own default widths allow for.
    const QStringList file = rowTexts(*view, QStringLiteral("abc.csv"));
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[1], QStringLiteral("159 バイト"));
    EXPECT_EQ(file[3], QStringLiteral("2026/12/15 9:05"));
    EXPECT_EQ(rowTexts(*view, QStringLiteral("media-in")).value(2), QStringLiteral("フォルダー"));

    EXPECT_TRUE(vek::testing::columnsShowWholeTexts(view));
    // Every column in view, no scrolling; the drives of the side bar whole.
    EXPECT_LE(view->header()->length(), view->viewport()->width());
    const auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    const QAbstractItemView* drives = sidebar;
    EXPECT_LE(drives->sizeHintForColumn(0), sidebar->viewport()->width());
}

TEST_F(FileDialogTest, OpenDialogListsTheFilterWithoutRegardToCase)
{
    writeFile(QStringLiteral("UPPER.CSV"), 10);
    writeFile(QStringLiteral("lower.csv"), 10);
    writeFile(QStringLiteral("other.txt"), 10);
    const QList<QUrl> drives{QUrl::fromLocalFile(dir.path())};

    FileDialogRequest request;
    request.title = QStringLiteral("ファイルを開く");
    request.folder = dir.path();
    request.filter = QStringLiteral("ＣＳＶデータ (*.csv)");
    request.sidebar = drives;
    const auto dialog = makeFileDialog(nullptr, request);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ファイルを開く"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->sidebarUrls(), drives);

    QTreeView* view = shownLoaded(*dialog, 2);
    ASSERT_NE(view, nullptr);
    QStringList listed;
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
        listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
    }
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("UPPER.CSV"), QStringLiteral("lower.csv")}));
}

TEST_F(FileDialogTest, SaveDialogProposesTheNameWhereItIsPlaced)
{
    FileDialogRequest request;
    request.title = QStringLiteral("ファイル名を付けて保存");
    request.folder = dir.path();
    request.filter = QStringLiteral("カンマ区切り形式(.csv) (*.csv)");
    request.mode = FileDialogMode::Save;
    request.defaultSuffix = QStringLiteral("csv");
    request.proposedName = QStringLiteral("MstTxt270115.csv");
    request.position = QPoint(40, 30);
    const auto dialog = makeFileDialog(nullptr, request);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("csv"));
    EXPECT_EQ(dialog->selectedFiles(), QStringList{QDir(dir.path()).filePath(QStringLiteral("MstTxt270115.csv"))});
    EXPECT_EQ(dialog->pos(), QPoint(40, 30));
}

} // namespace
} // namespace vek::ui
