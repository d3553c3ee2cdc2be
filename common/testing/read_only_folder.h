#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>

namespace vek::testing {

// A data folder the clerk may not write, for the life of this object: its lock
// files are removed (none may be made afresh) and the folder is left readable
// and searchable only; write permission comes back on destruction so the
// fixture can clear it away. The start checks read the permission bits, so this
// holds when the tests run as root too.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : path_(std::move(path))
    {
        for (const QString& lock : QDir(path_).entryList({QStringLiteral("*.lock")}, QDir::Files)) {
            QFile::remove(path_ + u'/' + lock);
        }
        files_ = files();
        ok_ = QFile::setPermissions(path_, kReadOnly);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(path_, kReadOnly | QFileDevice::WriteOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }
    // No file was made in the folder since (a database open makes its lock file;
    // as root it succeeds, so this shows an open that should not have come).
    bool untouched() const { return files() == files_; }

private:
    static constexpr QFileDevice::Permissions kReadOnly{QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOwner
                                                        | QFileDevice::ExeGroup | QFileDevice::ExeOther};
    QStringList files() const { return QDir(path_).entryList(QDir::Files, QDir::Name); }

    QString path_;
    QStringList files_;
    bool ok_ = false;
};

// The start message of a data folder the clerk may not write.
inline const char* const kReadOnlyFolderText = "データベースのあるフォルダに書き込めないため、データを更新できません。";

} // namespace vek::testing
