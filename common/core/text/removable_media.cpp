#include "removable_media.h"

#include "app_paths.h"
#include "module_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

QString readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}

// The names under /sys/block of removable disks; optical drives (SCSI type 5)
// are no writable medium and stay out, as they did on the original system.
QStringList removableDevices(const QString& sysBlockDir)
{
    QStringList devices;
    const QDir dir(sysBlockDir);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        if (readFirstLine(dir.filePath(name + QStringLiteral("/removable"))) != u"1") {
            continue;
        }
        if (readFirstLine(dir.filePath(name + QStringLiteral("/device/type"))) == u"5") {
            continue;
        }
        devices << name;
    }
    return devices;
}

// A mount point as /proc/self/mounts writes it: blanks, tabs, line feeds and
// backslashes are octal escapes.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QString::fromLocal8Bit(out);
}

// Whether a mounted device (its name under /dev) is one of the removable disks
// or a partition of one.
bool onRemovableDevice(const QString& deviceName, const QStringList& devices, const QString& sysBlockDir)
{
    for (const QString& disk : devices) {
        if (deviceName == disk || QFileInfo::exists(sysBlockDir + u'/' + disk + u'/' + deviceName)) {
            return true;
        }
    }
    return false;
}

QStringList removableMountPoints(const DriveSources& sources)
{
    const QStringList devices = removableDevices(sources.sysBlockDir);
    if (devices.isEmpty()) {
        return {};
    }
    QFile mounts(sources.mountsFile);
    if (!mounts.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList points;
    const QList<QByteArray> lines = mounts.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[0].startsWith("/dev/")) {
            continue;
        }
        QString device = QString::fromLocal8Bit(fields[0]);
        // Names such as /dev/disk/by-uuid/... lead to the device itself.
        const QString target = QFileInfo(device).canonicalFilePath();
        if (!target.isEmpty()) {
            device = target;
        }
        const QString deviceName = device.mid(device.lastIndexOf(u'/') + 1);
        if (onRemovableDevice(deviceName, devices, sources.sysBlockDir)) {
            points << unescapeMountField(fields[1]);
        }
    }
    return points;
}

std::int64_t clampedProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product) || product > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(product);
}

// A folder that is the top of its own file system (a mounted medium).
bool isMountPoint(const QString& root)
{
    struct stat self {};
    struct stat parent {};
    const QByteArray path = QFile::encodeName(root);
    const QByteArray up = QFile::encodeName(QDir::cleanPath(root + QStringLiteral("/..")));
    if (::stat(path.constData(), &self) != 0 || ::stat(up.constData(), &parent) != 0) {
        return false;
    }
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// Sizes of every entry below a folder; links are counted, not followed.
std::int64_t entrySizes(int dirFd)
{
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    std::int64_t total = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat st {};
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        total += st.st_size;
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                total += entrySizes(child);
            }
        }
    }
    ::closedir(dir);
    return total;
}

// "*" any run, "?" one character, letters matched without regard to ASCII case.
bool wildcardMatch(QStringView pattern, QStringView name)
{
    const auto fold = [](QChar c) { return c.unicode() < 128 ? c.toLower() : c; };
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

// Deletes everything inside an open folder of the medium's file system. Links
// are unlinked themselves; a folder of another file system mounted inside is
// left alone.
bool deleteContents(int dirFd, dev_t device, const std::vector<std::string>& keep = {})
{
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0
            && std::find(keep.begin(), keep.end(), entry->d_name) == keep.end()) {
            names.emplace_back(entry->d_name);
        }
    }
    bool complete = true;
    const int fd = ::dirfd(dir);
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            complete = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != device) {
                complete = false;
                continue;
            }
            const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !deleteContents(child, device) || ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) {
                complete = false;
            }
        } else if (st.st_dev != device || ::unlinkat(fd, name.c_str(), 0) != 0) {
            complete = false;
        }
    }
    ::closedir(dir);
    return complete;
}

// A root that is itself a symbolic link is no drive: it could lead anywhere.
bool isLink(const QString& folder)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

DriveSources DriveSources::fromSystem()
{
    DriveSources sources;
    sources.mediaRoots = qEnvironmentVariable("VEK_MEDIA_ROOTS");
    return sources;
}

QStringList driveRoots(const DriveSources& sources)
{
    QStringList folders;
    for (const QString& entry : sources.mediaRoots.split(u':', Qt::SkipEmptyParts)) {
        // Only absolute folders; the file system's root is never a medium.
        if (QDir::isAbsolutePath(entry)) {
            folders << QDir::cleanPath(entry);
        }
    }
    folders << removableMountPoints(sources);

    QStringList roots;
    for (const QString& folder : folders) {
        const QString root = paths::withSlash(folder);
        if (root != u"/" && !roots.contains(root) && !isLink(folder)) {
            roots << root;
        }
    }
    return roots;
}

QStringList prsDriveList(const DriveSources& sources)
{
    QStringList items;
    for (const QString& root : driveRoots(sources)) {
        items << u' ' + root;
    }
    return items;
}

Message noDriveMessage(const QString& title)
{
    return Message{
        twoPartText(QStringLiteral("選択可能なドライブが見つかりません。"), QStringLiteral("処理を中止します。")),
        title, MsgIcon::Critical, MsgButtons::Ok};
}

DiskCounts& diskCounts()
{
    return moduleState().disk;
}

std::int16_t prfDiskCheck(const QString& root)
{
    const QByteArray path = QFile::encodeName(root);
    struct statvfs fs {};
    if (root.isEmpty() || !QFileInfo(root).isDir() || ::statvfs(path.constData(), &fs) != 0) {
        return DiskNotReady;
    }
    DiskCounts& counts = diskCounts();
    counts.gDiskFree = clampedProduct(fs.f_bavail, fs.f_frsize);
    if (isMountPoint(root)) {
        counts.gDiskUsed = clampedProduct(fs.f_blocks - fs.f_bfree, fs.f_frsize);
    } else {
        // A folder shares its file system with others: its own entries are what it holds.
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        counts.gDiskUsed = fd >= 0 ? entrySizes(fd) : 0;
    }
    if (counts.gDiskFree == 0) {
        return DiskFull;
    }
    return counts.gDiskUsed == 0 ? DiskEmpty : DiskPartlyUsed;
}

QString findMediaEntry(const QString& root, const QString& pattern)
{
    const QString wanted = pattern == u"*.*" ? QStringLiteral("*") : pattern;
    const QStringList entries =
        QDir(root).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (!entry.startsWith(u'.') && wildcardMatch(wanted, entry)) {
            return entry;
        }
    }
    return {};
}

bool mediaInUse(const QString& root)
{
    return !findMediaEntry(root, QStringLiteral("*.*")).isEmpty();
}

MediaDeleteResult prsDeleteMediaFiles(const QString& pattern, const DriveSources& sources)
{
    return deleteMediaFilesExcept(pattern, {}, sources);
}

MediaDeleteResult deleteMediaFilesExcept(const QString& pattern, const QStringList& keep, const DriveSources& sources)
{
    static const QString kAll = QStringLiteral("*.*");
    if (!pattern.endsWith(kAll)) {
        return MediaDeleteResult::NotADrive;
    }
    const QString root = pattern.chopped(kAll.size());
    if (!driveRoots(sources).contains(root)) {
        return MediaDeleteResult::NotADrive;
    }
    // The root is opened without following a link in its place (one put there
    // after the list was made included); everything below is reached from
    // this descriptor, so nothing outside the root is touched.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(root));
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        return errno == ELOOP || errno == ENOTDIR ? MediaDeleteResult::NotADrive : MediaDeleteResult::Incomplete;
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return MediaDeleteResult::Incomplete;
    }
    std::vector<std::string> kept;
    for (const QString& name : keep) {
        kept.push_back(QFile::encodeName(name).toStdString());
    }
    return deleteContents(fd, st.st_dev, kept) ? MediaDeleteResult::Done : MediaDeleteResult::Incomplete;
}

} // namespace vek
