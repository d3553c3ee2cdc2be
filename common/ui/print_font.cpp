/*
 * Builds the print font and hands it out at a given size. On first use the installed print font is
 * loaded and its outline and metric tables are copied into a new font file. That file gets its own
 * character map that leaves out the ranges in leftOut, its own name table and changed ascent and
 * descent. The file is cached under a name hashed from the base font, then registered with the
 * font database. printFont asks for that family, or for the installed one when any step fails, and
 * returns an invalid font when the family it gets back is not that one.
 */
#include "print_font.h"

#include "app_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace vek::ui {
namespace {

// Written into the name table and looked for after registration; preparedFamily returns it only
// when the registered file reports this family.
const QString kDerivedFamily = QStringLiteral("VEK Print Gothic");

// Characters that share a glyph with an ideograph and must not name it.
bool leftOut(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x31C0 && c <= 0x31EF);
}

// Big-endian, as font tables are stored: 0x1234 appends 0x12 then 0x34.
void put16(QByteArray& b, quint16 v)
{
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v & 0xFF));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, static_cast<quint16>(v >> 16));
    put16(b, static_cast<quint16>(v & 0xFFFF));
}

// A character map (format 12, Unicode) of the base font's BMP characters.
QByteArray characterMap(const QRawFont& base)
{
    std::vector<QChar> chars;
    std::vector<char32_t> codes;
    // Surrogate code units are skipped because a lone one is no character and cannot be mapped.
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || leftOut(c)) {
            continue;
        }
        chars.push_back(QChar(static_cast<char16_t>(c)));
        codes.push_back(c);
    }
    std::vector<quint32> glyphs(chars.size());
    int count = static_cast<int>(glyphs.size());
    // A zero glyph index means the base font has no glyph for that character; such characters are
    // dropped below.
    base.glyphIndexesForChars(chars.data(), static_cast<int>(chars.size()), glyphs.data(), &count);

    struct Group {
        quint32 first, last, glyph;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (glyphs[i] == 0) {
            continue;
        }
        // A group grows while both code and glyph rise by one: 0x41→36, 0x42→37 make one group
        // {0x41, 0x42, 36}; 0x43→50 then starts a new group.
        if (!groups.empty() && groups.back().last + 1 == codes[i]
            && groups.back().glyph + (codes[i] - groups.back().first) == glyphs[i]) {
            groups.back().last = codes[i];
        } else {
            groups.push_back({codes[i], codes[i], glyphs[i]});
        }
    }
    QByteArray sub;
    // Format 12 header: format, reserved, byte length (16 header bytes plus 12 per group, so 3
    // groups give 52), language 0, group count.
    put16(sub, 12);
    put16(sub, 0);
    put32(sub, static_cast<quint32>(16 + 12 * groups.size()));
    put32(sub, 0);
    put32(sub, static_cast<quint32>(groups.size()));
    for (const Group& g : groups) {
        put32(sub, g.first);
        put32(sub, g.last);
        put32(sub, g.glyph);
    }
    QByteArray cmap;
    put16(cmap, 0); // version
    put16(cmap, 2); // encoding records, both on the one subtable
    put16(cmap, 0);
    put16(cmap, 4);
    // Both records point to offset 20, just past the 4-byte header and two 8-byte records, so
    // Unicode and Windows UCS-4 lookups share one subtable.
    put32(cmap, 4 + 2 * 8);
    put16(cmap, 3);
    put16(cmap, 10);
    put32(cmap, 4 + 2 * 8);
    return cmap + sub;
}

QByteArray nameTable()
{
    // Name IDs 1, 2, 4 and 6 are family, subfamily, full name and PostScript name.
    const std::vector<std::pair<quint16, QString>> names = {
        {1, kDerivedFamily},
        {2, QStringLiteral("Regular")},
        {4, kDerivedFamily + QStringLiteral(" Regular")},
        {6, QStringLiteral("VEKPrintGothic-Regular")},
    };
    QByteArray strings;
    QByteArray records;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar c : text) {
            put16(utf16, c.unicode());
        }
        // Windows platform, Unicode BMP encoding, US English; the strings are UTF-16 big-endian,
        // as that platform expects.
        put16(records, 3);
        put16(records, 1);
        put16(records, 0x409);
        put16(records, id);
        put16(records, static_cast<quint16>(utf16.size()));
        put16(records, static_cast<quint16>(strings.size()));
        strings += utf16;
    }
    QByteArray table;
    put16(table, 0);
    put16(table, static_cast<quint16>(names.size()));
    // The string storage starts after the 6-byte header and 12 bytes per record; each record's
    // offset counts from there.
    put16(table, static_cast<quint16>(6 + records.size()));
    return table + records + strings;
}

quint32 checksum(const QByteArray& data)
{
    quint32 sum = 0;
    // Sums big-endian 32-bit words, wrapping at 2^32; a last partial word is padded with zero
    // bytes.
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < data.size() ? static_cast<quint8>(data[i + k]) : 0);
        }
        sum += word;
    }
    return sum;
}

void set16(QByteArray& table, qsizetype at, qint16 value)
{
    // A table too short for the field is left unchanged.
    if (table.size() >= at + 2) {
        table[at] = static_cast<char>((static_cast<quint16>(value) >> 8) & 0xFF);
        table[at + 1] = static_cast<char>(static_cast<quint16>(value) & 0xFF);
    }
}

// Ascent and descent as the PDF states them: the top of the ideographs and
// (almost) the baseline, so that the box of a word in the PDF ends at the text's
// baseline, where the print command put it. Drawing does not use them: every
// glyph is placed at its cell.
void setVerticalMetrics(std::map<QByteArray, QByteArray>& tables)
{
    const QByteArray head = tables.count("head") ? tables.at("head") : QByteArray();
    // unitsPerEm sits at byte 18 of head; with 1000 units the ascent is 880.
    const int unitsPerEm =
        head.size() >= 20 ? (static_cast<quint8>(head[18]) << 8) | static_cast<quint8>(head[19]) : 1000;
    const auto ascent = static_cast<qint16>(unitsPerEm * 88 / 100);
    const qint16 descent = -1;
    if (auto hhea = tables.find("hhea"); hhea != tables.end()) {
        // The hhea ascender, descender and line gap.
        set16(hhea->second, 4, ascent);
        set16(hhea->second, 6, descent);
        set16(hhea->second, 8, 0);
    }
    if (auto os2 = tables.find("OS/2"); os2 != tables.end()) {
        // OS/2 typo ascender, descender and line gap, then the Windows ascent and descent.
        set16(os2->second, 68, ascent);
        set16(os2->second, 70, descent);
        set16(os2->second, 72, 0);
        set16(os2->second, 74, ascent);
        set16(os2->second, 76, 1);
    }
}

// The base font's tables with the new character map, name and vertical metrics.
QByteArray derivedFont(const QRawFont& base)
{
    std::map<QByteArray, QByteArray> tables;
    // Tables the base font lacks are skipped; std::map keeps tags in ascending order, the order
    // the table directory needs.
    for (const char* tag : {"CFF ", "OS/2", "head", "hhea", "hmtx", "maxp", "post", "vhea", "vmtx", "VORG"}) {
        const QByteArray data = base.fontTable(tag);
        if (!data.isEmpty()) {
            tables[QByteArray(tag)] = data;
        }
    }
    // Without outlines, head, maxp or hmtx the result would be unusable, so an empty result makes
    // the caller fall back.
    if (!tables.count("CFF ") || !tables.count("head") || !tables.count("maxp") || !tables.count("hmtx")) {
        return {};
    }
    tables["cmap"] = characterMap(base);
    tables["name"] = nameTable();
    setVerticalMetrics(tables);

    const quint16 n = static_cast<quint16>(tables.size());
    quint16 power = 1;
    quint16 selector = 0;
    // With 12 tables: power 8, selector 3, search range 128, range shift 64.
    while (power * 2 <= n) {
        power *= 2;
        ++selector;
    }
    QByteArray font;
    put32(font, 0x4F54544F); // "OTTO": CFF outlines
    put16(font, n);
    put16(font, static_cast<quint16>(power * 16));
    put16(font, selector);
    put16(font, static_cast<quint16>(n * 16 - power * 16));
    // Data begins after the 12-byte header and a 16-byte entry per table; each table is padded to
    // 4 bytes so the next offset stays aligned.
    quint32 offset = 12 + 16 * n;
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        font += tag;
        put32(font, checksum(data));
        put32(font, offset + static_cast<quint32>(body.size()));
        put32(font, static_cast<quint32>(data.size()));
        body += data;
        while (body.size() % 4) {
            body.append('\0');
        }
    }
    return font + body;
}

QString preparedFamily()
{
    QFont font(QString::fromLatin1(kPrintFontFamily));
    font.setPixelSize(100);
    const QRawFont base = QRawFont::fromFont(font);
    // A substituted font is not the base; the installed name is then used as it is.
    if (!base.isValid() || base.familyName() != QLatin1String(kPrintFontFamily)) {
        return QString::fromLatin1(kPrintFontFamily);
    }
    // The cache file is named after the installed font, so an update makes a new one.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(base.fontTable("head"));
    hash.addData(base.fontTable("maxp"));
    hash.addData(QByteArrayView("2")); // the making of the derived font
    const QString name = QStringLiteral("/VEKPrintGothic-") + QString::fromLatin1(hash.result().toHex().left(12))
        + QStringLiteral(".otf");
    // The cache folder, else the private run-time folder (a home that cannot be
    // written); never a folder that others could put a file into.
    QString path;
    QByteArray data;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // A file already cached in either folder is reused. The font is derived at most once, and only
    // when a write is needed. QSaveFile leaves either the whole file or none.
    for (const QString& dir : {cache.isEmpty() ? QString() : cache + QStringLiteral("/vek"), paths::lockDir()}) {
        if (dir.isEmpty()) {
            continue;
        }
        if (QFile::exists(dir + name)) {
            path = dir + name;
            break;
        }
        if (data.isEmpty()) {
            data = derivedFont(base);
            if (data.isEmpty()) {
                return QString::fromLatin1(kPrintFontFamily);
            }
        }
        QSaveFile file(dir + name);
        if (QDir().mkpath(dir) && file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) {
            path = dir + name;
            break;
        }
    }
    if (path.isEmpty()) {
        return QString::fromLatin1(kPrintFontFamily);
    }
    const int id = QFontDatabase::addApplicationFont(path);
    // Registration can succeed yet report another family; only the expected family counts.
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kDerivedFamily)) {
        return QString::fromLatin1(kPrintFontFamily);
    }
    return kDerivedFamily;
}

} // namespace

QRawFont printFont(double pixelSize)
{
    // A function-local static, so the preparation runs once per process, even across threads.
    static const QString family = preparedFamily();
    QFont font(family);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setStyleHint(QFont::Monospace);
    QRawFont raw = QRawFont::fromFont(font);
    // An invalid font is returned when the request resolves to another family, for example when
    // neither font is installed.
    if (!raw.isValid() || raw.familyName() != family) {
        return {};
    }
    return raw;
}

} // namespace vek::ui
