/*
 * Checks the removable-media helpers against a fake system built in a temporary folder.
 * DriveSources names the listed media roots, the block-device folder and the mounts file.
 * driveRoots and prsDriveList join the listed folders with the mounts of removable disks.
 * prfDiskCheck fills diskCounts with free and used space, findMediaEntry searches a root, and
 * prsDeleteMediaFiles empties only a listed root given as the root plus "*.*", removing links
 * without following them.
 */
#include "removable_media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

// Creates the parent folders first, so deep paths such as sys/block/sdb/removable take one call. A
// failed open ends only this helper, through ASSERT_TRUE.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets two empty drive folders, one with a space in its name. mediaRoots is a
// colon-separated list, with driveB given with a trailing slash and driveA without.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        driveA = tmp.filePath("driveA");
        driveB = tmp.filePath("drive b");
        QDir().mkpath(driveA);
        QDir().mkpath(driveB);
        sources.mediaRoots = driveA + ":" + driveB + "/";
        // This folder is not created here, so no disk counts as removable until a test writes one.
        sources.sysBlockDir = tmp.filePath("sys/block"); // no removable disks
        sources.mountsFile = tmp.filePath("mounts");
    }
    // Roots are compared in their listed form, ending in "/".
    QString root(const QString& folder) const { return folder + "/"; }

    QTemporaryDir tmp;
    QString driveA;
    QString driveB;
    DriveSources sources;
};

TEST_F(MediaTest, DriveListHoldsListedFoldersThenRemovableMounts)
{
    // sdb is removable with a partition, sda is not, sr0 is an optical drive.
    writeFile(tmp.filePath("sys/block/sda/removable"), "0\n");
    writeFile(tmp.filePath("sys/block/sdb/removable"), "1\n");
    QDir().mkpath(tmp.filePath("sys/block/sdb/sdb1"));
    writeFile(tmp.filePath("sys/block/sr0/removable"), "1\n");
    writeFile(tmp.filePath("sys/block/sr0/device/type"), "5\n");
    writeFile(tmp.filePath("mounts"),
              "/dev/sda1 / ext4 rw 0 0\n"
              "proc /proc proc rw 0 0\n"
              "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
              "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
              "/dev/sdb /media/whole vfat rw 0 0\n");
    sources.mediaRoots += ":relative/folder::/:" + driveA; // ignored: relative, empty, the system root, repeat

    // The listed folders come first, each once, then the mounts of the removable sdb, both its
    // partition and the whole disk, with the mounts file's \040 read as a space. The sda root,
    // proc and the optical sr0 are left out.
    const QStringList expected{root(driveA), root(driveB), "/media/user/USB STICK/", "/media/whole/"};
    EXPECT_EQ(driveRoots(sources), expected);
    QStringList items;
    for (const QString& r : expected)
        items << " " + r;
    // prsDriveList gives each root with a single leading space.
    EXPECT_EQ(prsDriveList(sources), items);

    // With no roots, no block folder and no mounts file the list is empty, which is the case
    // noDriveMessage is made for.
    EXPECT_TRUE(prsDriveList(DriveSources{"", tmp.filePath("none"), tmp.filePath("none")}).isEmpty());
    const Message m = noDriveMessage("題");
    // The text uses CRLF line breaks, the title is passed through and the icon is Critical.
    EXPECT_EQ(m.text, "選択可能なドライブが見つかりません。\r\n\r\n処理を中止します。");
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.title, "題");
}

TEST_F(MediaTest, DriveListReadsTheEnvironment)
{
    qputenv("VEK_MEDIA_ROOTS", (driveA + ":" + driveB).toUtf8());
    // fromSystem takes VEK_MEDIA_ROOTS as it stands, and driveRoots() with no argument lists those
    // two folders first.
    EXPECT_EQ(DriveSources::fromSystem().mediaRoots, driveA + ":" + driveB);
    EXPECT_EQ(driveRoots().mid(0, 2), (QStringList{root(driveA), root(driveB)}));
    qunsetenv("VEK_MEDIA_ROOTS");
}

TEST_F(MediaTest, DiskCheckOnFolderDrives)
{
    // An empty root gives DiskEmpty, with free space above 0 and used space 0.
    EXPECT_EQ(prfDiskCheck(root(driveA)), DiskEmpty);
    EXPECT_GT(diskCounts().gDiskFree, 0);
    EXPECT_EQ(diskCounts().gDiskUsed, 0);

    // An empty file takes no room, as on a freshly formatted medium.
    writeFile(driveA + "/EMPTY.CSV", "");
    EXPECT_EQ(prfDiskCheck(root(driveA)), DiskEmpty);

    writeFile(driveA + "/SKSYKEI.CSV", QByteArray(1000, 'x'));
    writeFile(driveA + "/sub/.hidden", QByteArray(24, 'x'));
    // The 1000-byte file and the 24-byte hidden file in a subfolder are both counted, so the used
    // space is at least 1024.
    EXPECT_EQ(prfDiskCheck(root(driveA)), DiskPartlyUsed);
    EXPECT_GE(diskCounts().gDiskUsed, 1024);

    // A link to a big file counts as a link, not as the file.
    writeFile(tmp.filePath("outside/big"), QByteArray(100000, 'x'));
    ASSERT_TRUE(QFile::link(tmp.filePath("outside"), driveB + "/link"));
    EXPECT_EQ(prfDiskCheck(root(driveB)), DiskPartlyUsed);
    // The link counts as itself, so the used space stays below the 100000 bytes it leads to.
    EXPECT_LT(diskCounts().gDiskUsed, 100000);

    // A free value set beforehand shows that a check on a missing or empty root leaves diskCounts
    // as it was.
    diskCounts().gDiskFree = 7;
    EXPECT_EQ(prfDiskCheck(tmp.filePath("missing/")), DiskNotReady);
    EXPECT_EQ(prfDiskCheck(""), DiskNotReady);
    EXPECT_EQ(diskCounts().gDiskFree, 7) << "kept when not ready";
}

TEST_F(MediaTest, EntrySearchIgnoresHiddenEntries)
{
    EXPECT_EQ(findMediaEntry(root(driveA), "*.*"), "");
    writeFile(driveA + "/.Trash", "x");
    // A name starting with a dot is not found, even by "*.*".
    EXPECT_EQ(findMediaEntry(root(driveA), "*.*"), "");
    writeFile(driveA + "/sksykei.csv", "x");
    QDir().mkpath(driveA + "/FOLDER");
    // The pattern matches without regard to case, and the name is returned as it is on the disk.
    EXPECT_EQ(findMediaEntry(root(driveA), "SKSYKEI.CSV"), "sksykei.csv");
    EXPECT_EQ(findMediaEntry(root(driveA), "SKBLOCK.CSV"), "");
    // Folders are found as well as files.
    EXPECT_EQ(findMediaEntry(root(driveA), "folder"), "FOLDER");
    EXPECT_EQ(findMediaEntry(root(driveA), "*.CSV"), "sksykei.csv");
    EXPECT_EQ(findMediaEntry(root(driveA), "SK?YKEI.*"), "sksykei.csv");
    // With both a folder and a file present, "*.*" returns FOLDER.
    EXPECT_EQ(findMediaEntry(root(driveA), "*.*"), "FOLDER");
    EXPECT_EQ(findMediaEntry(tmp.filePath("missing/"), "*.*"), "");
}

TEST_F(MediaTest, DeleteEmptiesOnlyAListedRoot)
{
    writeFile(driveA + "/SKSYKEI.CSV", "x");
    writeFile(driveA + "/.hidden", "x");
    writeFile(driveA + "/sub/deeper/file", "x");
    writeFile(tmp.filePath("elsewhere/keep"), "x");

    // Each of these returns NotADrive and deletes nothing, as the checks below confirm.
    const QStringList refused{
        driveA + "/sub/*.*",           // a folder on the medium, not its root
        root(driveA),                  // no pattern
        root(driveA) + "*",            // another pattern
        tmp.filePath("elsewhere/*.*"), // not a drive
        driveA + "/../elsewhere/*.*",  // a way out of the root
        driveA + "/./*.*",
        driveA + "*.*", // without the root's "/"
        "/*.*",
        "",
    };
    for (const QString& pattern : refused) {
        EXPECT_EQ(prsDeleteMediaFiles(pattern, sources), MediaDeleteResult::NotADrive) << pattern.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(driveA + "/sub/deeper/file"));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("elsewhere/keep")));

    // A listed root followed by "*.*" is emptied of hidden files and subfolders as well, while the
    // root folder itself stays.
    EXPECT_EQ(prsDeleteMediaFiles(root(driveA) + "*.*", sources), MediaDeleteResult::Done);
    EXPECT_TRUE(QDir(driveA).exists());
    EXPECT_TRUE(
        QDir(driveA).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(MediaTest, DeleteRemovesLinksWithoutFollowingThem)
{
    writeFile(tmp.filePath("elsewhere/keep"), "x");
    writeFile(tmp.filePath("lonely"), "x");
    // Links to a folder, to a file, one inside a subfolder, and one leading nowhere.
    ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), driveB + "/dirlink"));
    ASSERT_TRUE(QFile::link(tmp.filePath("lonely"), driveB + "/filelink"));
    QDir().mkpath(driveB + "/sub");
    ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), driveB + "/sub/deeplink"));
    ASSERT_TRUE(QFile::link(tmp.filePath("nothing"), driveB + "/dangling"));

    // Every link is removed as a link, and the files and folders they lead to stay.
    EXPECT_EQ(prsDeleteMediaFiles(root(driveB) + "*.*", sources), MediaDeleteResult::Done);
    EXPECT_TRUE(
        QDir(driveB).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("elsewhere/keep")));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("lonely")));
}

// A listed root that is itself a link is no drive: it is not listed, and
// deleting through it leaves the folder it leads to alone.
TEST_F(MediaTest, ARootThatIsALinkIsNoDrive)
{
    writeFile(tmp.filePath("target/keep"), "x");
    const QString linkDrive = tmp.filePath("linkdrive");
    ASSERT_TRUE(QFile::link(tmp.filePath("target"), linkDrive));
    sources.mediaRoots = linkDrive + ":" + driveA;

    // The root that is a link is dropped from the list, and the real folder is kept.
    EXPECT_EQ(driveRoots(sources), QStringList{root(driveA)});
    EXPECT_EQ(prsDeleteMediaFiles(root(linkDrive) + "*.*", sources), MediaDeleteResult::NotADrive);
    // Listing the link alone with a trailing slash still does not make it a drive.
    sources.mediaRoots = linkDrive + "/";
    EXPECT_EQ(prsDeleteMediaFiles(root(linkDrive) + "*.*", sources), MediaDeleteResult::NotADrive);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("target/keep")));
}

TEST_F(MediaTest, DeleteReportsWhatCouldNotGo)
{
    writeFile(driveA + "/locked/file", "x");
    // With read and execute rights only, the file inside cannot be removed, so the delete is
    // expected to be Incomplete.
    QFile::setPermissions(driveA + "/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // When rights ignore folder permissions, the file could be removed, so the test is skipped.
    if (QFileInfo(driveA + "/locked").isWritable()) {
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_EQ(prsDeleteMediaFiles(root(driveA) + "*.*", sources), MediaDeleteResult::Incomplete);
    // Gives write permission back, so the temporary folder can be removed afterwards.
    QFile::setPermissions(driveA + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
