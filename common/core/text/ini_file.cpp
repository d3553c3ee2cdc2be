#include "ini_file.h"

#include "cp932_text.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {
namespace {

// Lines are written with the platform's line end (LF); reading takes CR LF as well.

bool holdsLineBreakOrNul(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(u'\0'));
}

bool sameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; anything else gives nothing.
std::optional<QStringView> sectionName(QStringView line)
{
    line = line.trimmed();
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']');
        if (close > 0) {
            return line.mid(1, close - 1);
        }
    }
    return std::nullopt;
}

// One line of a settings file: its bytes as read (without the line end) and
// its text. A write leaves the bytes of every line it does not change as they
// were, so nothing a reader cannot decode is lost.
struct IniLine {
    QByteArray bytes;
    QString text;
};

// A settings file as read: UTF-8 when the whole file is valid UTF-8, else code
// page 932 (files carried over from the original system). It is written back
// in the encoding it was read in.
struct IniText {
    bool cp932 = false;
    QByteArray byteOrderMark; // kept in front of the first line
    QList<IniLine> lines;

    // The line's bytes in the file's encoding; nothing when it cannot hold them.
    std::optional<QByteArray> encode(const QString& text) const
    {
        if (!cp932) {
            return text.toUtf8();
        }
        cp932::Encoded encoded = cp932::encode(text);
        if (!encoded.ok()) {
            return std::nullopt;
        }
        return encoded.bytes;
    }
};

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

IniText parse(QByteArray bytes)
{
    IniText file;
    // A file saved by an editor that marks UTF-8 starts with a byte order mark;
    // it is no part of the first section's name.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        file.byteOrderMark = bytes.left(3);
        bytes.remove(0, 3);
    }
    file.cp932 = !isValidUtf8(bytes);
    // Code page 932 never uses a line feed or carriage return byte inside a
    // character, so lines can be split before decoding.
    QList<QByteArray> pieces = bytes.split('\n');
    if (!pieces.isEmpty() && pieces.back().isEmpty()) {
        pieces.removeLast();
    }
    for (QByteArray& piece : pieces) {
        if (piece.endsWith('\r')) {
            piece.chop(1);
        }
        IniLine line;
        if (file.cp932) {
            // A line that is no code page 932 either is still looked at; its bytes stay.
            line.text = cp932::decode(piece).value_or(QString::fromUtf8(piece));
        } else {
            line.text = QString::fromUtf8(piece);
        }
        line.bytes = std::move(piece);
        file.lines << line;
    }
    return file;
}

// Settings files hold a few dozen short lines. A larger file is no settings
// file (a damaged one, or another file under its name): it is not read into
// memory, reads as missing and is never rewritten.
constexpr qint64 kMaxIniBytes = 1024 * 1024;

std::optional<IniText> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxIniBytes + 1);
    if (bytes.size() > kMaxIniBytes || file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return parse(std::move(bytes));
}

// Writes the bytes to a new file beside the target and renames it into place:
// the file is whole or as it was. The new file keeps the mode of the one it
// replaces; a file made new is readable by its owner only (VEK.INI holds the
// password hash).
bool replaceFile(const QString& path, const QByteArray& bytes)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists()) {
        target = info.canonicalFilePath(); // the link stays and leads to the new file
    }
    mode_t mode = 0600;
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    }
    QByteArray temp = QFile::encodeName(target) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // made with mode 0600
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? n : 0;
    }
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
    }
    return ok;
}

} // namespace

std::optional<QString> IniFile::read(const QString& path, const QString& section, const QString& key)
{
    const auto file = readFile(path);
    if (!file) {
        return std::nullopt;
    }
    bool inSection = false;
    for (const IniLine& entry : file->lines) {
        const QString& line = entry.text;
        if (auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            continue;
        }
        if (sameName(QStringView(line).left(eq), key)) {
            return line.mid(eq + 1).trimmed();
        }
    }
    return std::nullopt;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    return read(path, section, key).value_or(fallback);
}

IniFile::WriteError IniFile::write(const QString& path, const QString& section, const QString& key,
                                   const QString& value)
{
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value) || section.contains(u']')
        || key.contains(u'=')) {
        return WriteError::BadValue;
    }
    // A file that exists but cannot be read would be replaced by the one key:
    // refuse rather than lose its other settings.
    const auto existing = readFile(path);
    if (!existing && QFile::exists(path)) {
        return WriteError::CannotWrite;
    }
    IniText file = existing.value_or(IniText{});
    QList<IniLine>& lines = file.lines;
    auto makeLine = [&file](const QString& text) -> std::optional<IniLine> {
        auto bytes = file.encode(text);
        if (!bytes) {
            return std::nullopt;
        }
        return IniLine{*bytes, text};
    };

    qsizetype sectionStart = -1; // index of the section header
    qsizetype sectionEnd = -1;   // index after the section's last key line
    std::optional<IniLine> changed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i].text;
        if (auto name = sectionName(text)) {
            if (sectionStart >= 0) {
                break;
            }
            if (sameName(*name, section)) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0) {
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0 && sameName(QStringView(text).left(eq), key)) {
            changed = makeLine(text.left(eq).trimmed() + u'=' + value); // keeps the key's spelling
            if (!changed) {
                return WriteError::BadValue;
            }
            lines[i] = *changed;
            sectionEnd = -2; // written
            break;
        }
        if (!text.trimmed().isEmpty()) {
            sectionEnd = i + 1;
        }
    }
    if (sectionEnd != -2) {
        const auto entry = makeLine(key + u'=' + value);
        const auto header = makeLine(u'[' + section + u']');
        if (!entry || !header) {
            return WriteError::BadValue; // a character the file's code page cannot hold
        }
        if (sectionStart < 0) {
            lines << *header << *entry;
        } else {
            lines.insert(sectionEnd, *entry);
        }
    }

    QByteArray bytes = file.byteOrderMark;
    for (const IniLine& line : std::as_const(lines)) {
        bytes += line.bytes + '\n';
    }
    return replaceFile(path, bytes) ? WriteError::None : WriteError::CannotWrite;
}

} // namespace vek
