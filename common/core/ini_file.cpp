#include "ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace vek {
namespace {

// Lines are written with the platform's line end; reading takes CR LF as well.
constexpr QChar kLineEnd = u'\n';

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

std::optional<QStringList> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A file saved by an editor that marks UTF-8 starts with a byte order mark;
    // it is no part of the first section's name.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

std::optional<QString> IniFile::read(const QString& path, const QString& section, const QString& key)
{
    const auto lines = readLines(path);
    if (!lines) {
        return std::nullopt;
    }
    bool inSection = false;
    for (const QString& line : *lines) {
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
    if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value)
        || section.contains(u']') || key.contains(u'=')) {
        return WriteError::BadValue;
    }
    // A file that exists but cannot be read would be replaced by the one key:
    // refuse rather than lose its other settings.
    const auto existing = readLines(path);
    if (!existing && QFile::exists(path)) {
        return WriteError::CannotWrite;
    }
    QStringList lines = existing.value_or(QStringList{});
    const QString entry = key + u'=' + value;

    qsizetype sectionStart = -1; // index of the section header
    qsizetype sectionEnd = -1;   // index after the section's last key line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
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
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && sameName(QStringView(lines[i]).left(eq), key)) {
            lines[i] = lines[i].left(eq).trimmed() + u'=' + value; // keeps the key's spelling
            sectionEnd = -2; // written
            break;
        }
        if (!lines[i].trimmed().isEmpty()) {
            sectionEnd = i + 1;
        }
    }
    if (sectionStart < 0) {
        lines << (u'[' + section + u']') << entry;
    } else if (sectionEnd != -2) {
        lines.insert(sectionEnd, entry);
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return WriteError::CannotWrite;
    }
    const QByteArray bytes = (lines.join(kLineEnd) + kLineEnd).toUtf8();
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        return WriteError::CannotWrite;
    }
    return WriteError::None;
}

} // namespace vek
