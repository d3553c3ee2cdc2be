#pragma once

// Removable drives on this platform: the folders listed in $VEK_MEDIA_ROOTS
// (colon-separated), then the mount points of block devices that the kernel
// marks removable. A drive's root ends with "/".

#include "message.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vek {

// Where the drive roots come from; the defaults read the running system.
struct DriveSources {
    QString mediaRoots; // the value of $VEK_MEDIA_ROOTS
    QString sysBlockDir = QStringLiteral("/sys/block");
    QString mountsFile = QStringLiteral("/proc/self/mounts");

    static DriveSources fromSystem();
};

// The drive roots in list order, each ending with "/", without repeats.
QStringList driveRoots(const DriveSources& sources = DriveSources::fromSystem());

// The items of the drive list: a blank followed by each root. Empty when there
// is no drive; the window then shows noDriveMessage and ends.
QStringList prsDriveList(const DriveSources& sources = DriveSources::fromSystem());

// "選択可能なドライブが見つかりません。", a blank line, "処理を中止します。" (critical).
Message noDriveMessage(const QString& title);

// The byte counts the last prfDiskCheck left (kept until the next check).
struct DiskCounts {
    std::int64_t gDiskFree = 0;
    std::int64_t gDiskUsed = 0;
};
DiskCounts& diskCounts();

enum DiskState : std::int16_t {
    DiskNotReady = -1, // no such folder or file system
    DiskFull = 0,      // no free bytes
    DiskPartlyUsed = 1,
    DiskEmpty = 2, // no used bytes
};

// Tests the medium of a drive root and sets gDiskFree and gDiskUsed (not when not
// ready). Free bytes are those the file system gives the user. Used bytes: of a
// mounted medium, the file system's; of a listed folder drive, the sizes of the
// entries below the root (a folder counts its own size, an empty file nothing).
std::int16_t prfDiskCheck(const QString& root);

// The first entry of the root whose name matches the pattern without regard to
// ASCII case ("*" and "?" as wildcards, "*.*" any name); hidden entries (names
// starting with ".") do not count. Its name, or empty when none matches.
QString findMediaEntry(const QString& root, const QString& pattern);

// Whether the root holds any entry that counts (hidden ones do not): a medium in use.
bool mediaInUse(const QString& root);

enum class MediaDeleteResult {
    Done,       // every entry of the root is gone
    NotADrive,  // the pattern is not a listed drive root followed by "*.*": nothing deleted
    Incomplete, // some entries could not be deleted
};

// Deletes every file and folder in a drive root; pattern is the root followed by
// "*.*". Works only on a root of driveRoots(); symbolic links are removed
// themselves, never followed; no shell is used.
MediaDeleteResult prsDeleteMediaFiles(const QString& pattern, const DriveSources& sources = DriveSources::fromSystem());
// As prsDeleteMediaFiles, but the entries of the root named in keep (exact
// names) stay: a save removes the older entries once its new files are complete.
MediaDeleteResult deleteMediaFilesExcept(const QString& pattern, const QStringList& keep,
                                         const DriveSources& sources = DriveSources::fromSystem());

} // namespace vek
