// Every program that stores into a database refuses, at its start and in words, a
// data file or folder the clerk may not write and a lock file it cannot write:
// one critical message under the window's title naming the file or folder, then
// the program ends, before any database is opened (no file is made in the folder).
//
// One row per program, started as its entry routine starts it (without the
// backdrop); each start runs in a child process, where the program ends.

#include "frm_vek710.h"
#include "frm_vek810.h"
#include "frm_vek900.h"
#include "frm_vek912.h"
#include "frm_vek930.h"
#include "frm_vek940.h"
#include "frm_vek980.h"
#include "frm_vek985.h"
#include "frm_vek998.h"
#include "start_up.h"

#include "db_file_lock.h"
#include "db_fixture.h"
#include "read_only_folder.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace {

using vek::testing::DbFixture;
using vek::testing::reported;
using vek::testing::reportHolds;
using vek::ui::FakeMessageSeam;

struct StoringProgram {
    const char* name;
    const char* title;
    const char* dataFile; // the database file it stores into, in the data folder
    void (*start)(FakeMessageSeam& seam);
    const char* windowAtEnd = ""; // what its start reports of its window at the end, if anything
};

const StoringProgram kPrograms[] = {
    {"vek900", "給与支払データ入力", "VEK.DAT", [](FakeMessageSeam&) { vek900::frmVek900 w; }},
    {"vek930", "管理マスタ入力", "VEK.DAT", [](FakeMessageSeam&) { vek930::frmVek930 w; }},
    {"vek940", "給与集計データ入力", "VEK.DAT", [](FakeMessageSeam&) { vek940::frmVek940 w; }},
    {"vek912", "住民税控除額入力", "VEK.DAT",
     [](FakeMessageSeam& seam) {
         // The databases are opened before the window shows: it never does.
         vek912::frmVek912 w;
         seam.reportAtEnd(
             [&w] { return w.isVisible() ? QStringLiteral("window shown") : QStringLiteral("window not shown"); });
         w.gnsStart();
     },
     "window not shown"},
    {"vek810", "送付用計算結果データ自動入力", "VEK.DAT",
     [](FakeMessageSeam&) {
         vek810::frmVek810 w;
         w.gnsStart();
     }},
    {"vek998", "都道府県・市町村データ一括更新", "VEKENV.DAT",
     [](FakeMessageSeam& seam) {
         // Shown first, and kept from the clerk while it starts.
         vek998::frmVek998 w;
         w.show();
         seam.reportAtEnd(
             [&w] { return w.isEnabled() ? QStringLiteral("window enabled") : QStringLiteral("window disabled"); });
         w.gnsStart();
     },
     "window disabled"},
    {"vek710", "財務会計用フロッピー作成", "VEK.DAT",
     [](FakeMessageSeam&) {
         vek710::frmVek710 w;
         w.gnsStart();
     }},
    {"vek985", "給与支払データ復元処理", "VEK.DAT",
     [](FakeMessageSeam&) {
         vek985::frmVek985 w;
         w.gnsStart();
     }},
    {"vek980", "マスタ復元処理", "VEK.DAT",
     [](FakeMessageSeam&) {
         vek980::frmVek980 w;
         w.gnsStart();
     }},
};

enum class Refused { ReadOnlyFile, ReadOnlyFolder, ReadOnlyLockFile };

struct RefusedCase {
    Refused what;
    const char* name;
    const char* text; // how the message begins
};

const RefusedCase kRefused[] = {
    {Refused::ReadOnlyFile, "ReadOnlyFile", "データベースファイルが読み取り専用のため、データを更新できません。"},
    {Refused::ReadOnlyFolder, "ReadOnlyFolder", vek::testing::kReadOnlyFolderText},
    {Refused::ReadOnlyLockFile, "ReadOnlyLockFile",
     "データベースのロックファイルに書き込めないため、データを更新できません。"},
};

void PrintTo(const StoringProgram& p, std::ostream* os)
{
    *os << p.name;
}
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr QFileDevice::Permissions kReadOnlyFile{QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ReadOther};
constexpr QFileDevice::Permissions kWritableFile{kReadOnlyFile | QFileDevice::WriteOwner};

class StoringProgramStart : public ::testing::TestWithParam<std::tuple<StoringProgram, RefusedCase>> {};

TEST_P(StoringProgramStart, RefusesWhatCannotBeStoredIntoInOneMessageAndEnds)
{
    const auto& [program, refused] = GetParam();
    DbFixture data;
    ASSERT_TRUE(data.ok()) << data.error().toStdString();
    FakeMessageSeam seam;
    const QString folder = QFileInfo(data.dataDir()).absoluteFilePath();
    const QString file = folder + u'/' + QString::fromUtf8(program.dataFile);
    seam.namePath(folder, QStringLiteral("<data>"));

    QString named; // the file or folder the message names
    std::unique_ptr<vek::testing::ReadOnlyFolder> readOnlyFolder;
    switch (refused.what) {
    case Refused::ReadOnlyFile:
        ASSERT_TRUE(QFile::setPermissions(file, kReadOnlyFile));
        named = QStringLiteral("<data>/") + QString::fromUtf8(program.dataFile);
        break;
    case Refused::ReadOnlyFolder:
        readOnlyFolder = std::make_unique<vek::testing::ReadOnlyFolder>(folder);
        ASSERT_TRUE(readOnlyFolder->ok());
        named = QStringLiteral("<data>");
        break;
    case Refused::ReadOnlyLockFile: {
        QFile lock(vek::DbFileLock::lockPathFor(file));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Append));
        lock.close();
        ASSERT_TRUE(QFile::setPermissions(lock.fileName(), kReadOnlyFile));
        named = QStringLiteral("<data>/") + QString::fromUtf8(program.dataFile) + QStringLiteral(".lock");
        break;
    }
    }
    const QStringList before = QDir(folder).entryList(QDir::Files, QDir::Name);
    seam.reportAtEnd([folder, before] {
        return QDir(folder).entryList(QDir::Files, QDir::Name) == before ? QStringLiteral("no file made")
                                                                         : QStringLiteral("a file made");
    });

    const ::testing::Matcher<const std::string&> window =
        *program.windowAtEnd ? reported(QString::fromUtf8(program.windowAtEnd)) : ::testing::A<const std::string&>();
    EXPECT_PROGRAM_ENDS(
        program.start(seam), 1,
        ::testing::AllOf(reportHolds(QStringLiteral("messages: 1\nCritical|") + QString::fromUtf8(program.title) + u'|'
                                     + QString::fromUtf8(refused.text)),
                         reportHolds(QStringLiteral("( ") + named + QStringLiteral(" )")),
                         reported(QStringLiteral("no file made")), window));
    QFile::setPermissions(file, kWritableFile);
}

INSTANTIATE_TEST_SUITE_P(EveryStoringProgram, StoringProgramStart,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kRefused)),
                         [](const ::testing::TestParamInfo<StoringProgramStart::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
                         });

} // namespace
