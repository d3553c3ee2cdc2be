#pragma once

// A removable drive for tests: a temporary folder listed in VEK_MEDIA_ROOTS for
// the fixture's life (the earlier value is restored afterwards).

#include "cp932_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace vek::testing {

class MediumFixture {
public:
    MediumFixture()
    {
        if (qEnvironmentVariableIsSet("VEK_MEDIA_ROOTS")) {
            old_ = qgetenv("VEK_MEDIA_ROOTS");
        }
        qputenv("VEK_MEDIA_ROOTS", QFile::encodeName(dir_.path()));
    }
    ~MediumFixture()
    {
        if (old_) {
            qputenv("VEK_MEDIA_ROOTS", *old_);
        } else {
            qunsetenv("VEK_MEDIA_ROOTS");
        }
    }
    MediumFixture(const MediumFixture&) = delete;
    MediumFixture& operator=(const MediumFixture&) = delete;

    // The drive root as the drive list gives it, ending with "/".
    QString root() const { return dir_.path() + u'/'; }
    QString path(const QString& name) const { return root() + name; }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    // The raw bytes of a file on the medium ("" when missing).
    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes raw bytes to a file on the medium.
    bool put(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    }
    // Writes text lines as code page 932 with CR LF.
    bool putLines(const QString& name, const QStringList& lines) const
    {
        return writeCp932Lines(path(name), lines).ok();
    }
    // The names in the root, hidden ones included.
    QStringList entries() const
    {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> old_;
};

} // namespace vek::testing
