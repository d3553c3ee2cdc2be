/*
 * Checks the code page 932 layer at three levels. cp932::encode, decode and firstChangedCharacter
 * work on strings. Cp932LineReader and readCp932Lines read a file line by line under a line-length
 * bound and stop at the first fault. Cp932LineWriter and writeCp932Lines write CRLF lines that
 * replace the target only on commit. Faults come back as a TextFileError that holds a kind, a
 * 1-based line, the offending character and a user-facing text naming "N 行目". Each writer test
 * runs in its own QTemporaryDir and lists the folder at the end to show no working file is left.
 * FileSizeLimit makes writes fail as a full disk does and is lifted before the checks.
 */
#include "cp932_text.h"

#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace vek;

namespace {

// A missing file gives a marker rather than an empty array, so it never matches an expected empty
// content.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper returns only from the helper, and the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hidden files are listed too, so a leftover working file with a dot name still shows. Subfolders
// are left out.
QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// One row of a table case: the name goes to SCOPED_TRACE, and the text and bytes are checked in
// both directions.
struct CharCase {
    const char* name;
    QString text;
    QByteArray bytes;
};

} // namespace

// The characters whose code page 932 mapping differs from plain Shift_JIS, the
// extensions plain Shift_JIS lacks, half-width katakana and the ASCII range.
TEST(Cp932Codec, EncodesAndDecodesTheCodePageMappings)
{
    // Each row is checked both ways, encode to bytes and decode back to text, so a mapping must
    // hold both ways. Empty text encodes as ok to empty bytes.
    const CharCase cases[] = {
        {"fullwidth tilde", u"～"_qs, "\x81\x60"},
        {"fullwidth hyphen-minus", u"－"_qs, "\x81\x7c"},
        {"parallel", u"∥"_qs, "\x81\x61"},
        {"fullwidth not sign", u"￢"_qs, "\x81\xca"},
        {"fullwidth cent", u"￠"_qs, "\x81\x91"},
        {"numero", u"№"_qs, "\x87\x82"},
        {"circled digits", u"①⑳"_qs, "\x87\x40\x87\x53"},
        {"roman numeral", u"Ⅷ"_qs, "\x87\x5b"},
        {"extension kanji", u"髙"_qs, "\xfb\xfc"},
        {"half-width katakana", u"ｶﾞｲｺｸｼﾞﾝ"_qs, "\xb6\xde\xb2\xba\xb8\xbc\xde\xdd"},
        {"ascii backslash and tilde", u"a\\b~,1"_qs, "a\\b~,1"},
        {"kanji and kana", u"給与明細ｱ"_qs, "\x8b\x8b\x97\x5e\x96\xbe\x8d\xd7\xb1"},
        {"empty", QString(), QByteArray()},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cp932::Encoded encoded = cp932::encode(c.text);
        ASSERT_TRUE(encoded.ok());
        // Comparing hex makes a failure print readable bytes.
        EXPECT_EQ(encoded.bytes.toHex(), c.bytes.toHex());
        EXPECT_EQ(cp932::decode(c.bytes), c.text);
    }
}

TEST(Cp932Codec, ReportsTheFirstCharacterItCannotHold)
{
    const struct {
        const char* name;
        QString text;
        char32_t bad;
    } cases[] = {
        {"kanji outside the code page", u"吉𠮷田"_qs, U'\U00020BB7'},
        {"emoji after plain text", u"abc😀"_qs, U'\U0001F600'},
        {"accented latin", u"café"_qs, U'é'},
        {"hangul", u"한"_qs, U'한'},
        {"unpaired surrogate", QString(QChar(0xD800)) + QChar(u'a'), char32_t(0xD800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cp932::Encoded encoded = cp932::encode(c.text);
        ASSERT_FALSE(encoded.ok());
        // Only the first bad character is reported, even in "吉𠮷田" where the first character
        // encodes. A lone high surrogate is reported as its own code unit 0xD800. A failed encode
        // never carries partial bytes.
        EXPECT_EQ(*encoded.unencodable, c.bad);
        EXPECT_TRUE(encoded.bytes.isEmpty());
    }
}

// A character comes back from the code page as itself or is named: the
// conversion writes some characters as others (U+301C as U+FF5E) and drops some.
TEST(Cp932Codec, NamesTheFirstCharacterThatDoesNotComeBackAsItself)
{
    int changed = 0;
    // The loop covers every code point of the basic plane and skips the surrogate range, since a
    // lone surrogate is no character. firstChangedCharacter must give nullopt exactly when the
    // character encodes and decodes back to itself, and the character otherwise. That includes
    // characters that do not encode at all.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue;
        }
        const QString text = QString::fromUcs4(&c, 1);
        const cp932::Encoded encoded = cp932::encode(text);
        const bool back = encoded.ok() && cp932::decode(encoded.bytes) == text;
        ASSERT_EQ(cp932::firstChangedCharacter(text), back ? std::nullopt : std::optional<char32_t>(c))
            << static_cast<unsigned>(c);
        // Counts only characters that encode but come back as something else, so the check below
        // shows the conversion really changes some.
        changed += encoded.ok() && !back;
    }
    EXPECT_GT(changed, 0) << "the conversion changes some characters";
    EXPECT_EQ(cp932::firstChangedCharacter(QStringLiteral("２級ｱﾞ～")), std::nullopt);
    // "a" comes back as itself, so U+301C is the first changed character, and what follows it is
    // not looked at.
    EXPECT_EQ(cp932::firstChangedCharacter(QStringLiteral("a〜¥")), U'\u301C');
    EXPECT_EQ(cp932::firstChangedCharacter(QString::fromUcs4(U"a\U000E0001")), U'\U000E0001');
    EXPECT_EQ(cp932::firstChangedCharacter(QStringLiteral("a𠮷")), U'\U00020BB7');
}

TEST(Cp932Codec, RefusesMalformedAndTruncatedSequences)
{
    // For a malformed or truncated sequence, decode gives no value at all rather than replacement
    // characters.
    const QByteArray cases[] = {"\x82", "ab\x81", "\x81\x20", "\x80", "\xa0", "\xff", "\x85\x40"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        EXPECT_FALSE(cp932::decode(bytes).has_value());
    }
}

// Line ends are CRLF, lone LF or lone CR, and they are left out of the line. A final line end adds
// no empty line: "\r\na\r\n\r\n" has three line ends and gives exactly "", "a", "".
TEST(Cp932LineReader, SplitsLinesAndAcceptsALastLineWithoutLineEnd)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"crlf lines", "ab\r\n\x87\x40\r\n", {"ab", u"①"_qs}},
        {"last line without line end", "a\r\n\xb1\xb2", {"a", u"ｱｲ"_qs}},
        {"empty lines kept", "\r\na\r\n\r\n", {"", "a", ""}},
        {"lone lf and lone cr", "a\nb\rc", {"a", "b", "c"}},
        {"blanks kept", " a , b \r\n", {" a , b "}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writeBytes opens the file WriteOnly, which truncates it, so each case starts from its
        // own bytes on the same path.
        const QString path = dir.filePath("in.csv");
        writeBytes(path, c.bytes);
        const Cp932Lines read = readCp932Lines(path);
        EXPECT_TRUE(read.error.ok()) << read.error.text().toStdString();
        EXPECT_EQ(read.lines, c.lines);
    }
}

// The file is read in chunks: a CR LF or a two-byte character may straddle two.
TEST(Cp932LineReader, LinesAcrossReadChunks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.csv");
    // The "a" placed ahead of this block in the third case shifts every two-byte pair to an odd
    // offset. A boundary at an even offset then falls between a lead byte and its trail.
    const QByteArray wide = QByteArray("\x82\xa0").repeated(40000); // "あ" x 40000, odd start below
    // With 65535 bytes ahead of it, the CR sits at offset 65535 and the LF at 65536, either side
    // of a power-of-two boundary.
    const QByteArray longAscii(65535, 'a');
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"cr lf split between chunks", longAscii + "\r\nb", {QString(longAscii), "b"}},
        {"cr at the very end", longAscii + "\r", {QString(longAscii)}},
        {"two-byte characters across a chunk",
         "a" + wide + "\r\n" + wide,
         {u"a"_qs + QString(u"あ"_qs).repeated(40000), QString(u"あ"_qs).repeated(40000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        // The line bound is raised to 1 MiB so the longest line here, 1 + 80000 bytes, stays under
        // it.
        const Cp932Lines read = readCp932Lines(path, 1024 * 1024);
        EXPECT_TRUE(read.error.ok()) << read.error.text().toStdString();
        // EXPECT_TRUE on == keeps a failure from printing lines of 40000 characters.
        EXPECT_TRUE(read.lines == c.lines);
    }
}

// The reader gives each good line before the fault, then reports Malformed with the fault's line.
// readCp932Lines gives no lines at all on a fault, not the good ones before it.
TEST(Cp932LineReader, NamesTheLineOfAMalformedSequence)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.csv");
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
        int goodLines;
    } cases[] = {
        {"lead byte cut by the line end", "ok\r\nx\x82\r\nnext\r\n", 2, 1},
        {"truncated at the end of the file", "ok\r\nok\r\n\x82", 3, 2},
        {"byte that is no character", "\xff\r\n", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        Cp932LineReader in(path);
        ASSERT_TRUE(in.open());
        int good = 0;
        while (in.readLine()) {
            ++good;
        }
        EXPECT_EQ(good, c.goodLines);
        EXPECT_EQ(in.error().kind, TextFileError::Kind::Malformed);
        EXPECT_EQ(in.error().line, c.line);
        EXPECT_TRUE(in.error().text().contains(QString::number(c.line) + QStringLiteral(" 行目")));
        // Once a fault is recorded, later reads give nothing.
        EXPECT_FALSE(in.readLine().has_value()); // reading stops at the fault

        const Cp932Lines all = readCp932Lines(path);
        EXPECT_EQ(all.error.kind, TextFileError::Kind::Malformed);
        EXPECT_TRUE(all.lines.isEmpty());
    }
}

// readBytesLine gives the raw bytes of a line without its line end, so fixed columns are cut by
// byte offset. Here 2 + 4 + 8 = 14 bytes, and mid(2, 4) is the two-character field.
TEST(Cp932LineReader, GivesRawBytesForFixedByteColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ACTMNUD.001");
    writeBytes(path, "01\x8b\x8b\x97\x5e  vek900\r\n02");
    Cp932LineReader in(path);
    ASSERT_TRUE(in.open());
    const auto first = in.readBytesLine();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 14);
    EXPECT_EQ(cp932::decode(first->mid(2, 4)), u"給与"_qs);
    EXPECT_EQ(in.lineNumber(), 1);
    EXPECT_EQ(in.readBytesLine(), QByteArray("02"));
    EXPECT_TRUE(in.atEnd());
    // atEnd is true after a last line with no line end, and a further read gives no value.
    EXPECT_FALSE(in.readBytesLine().has_value());
}

// A missing path gives NotFound with the file name in the text. A folder fails to open with the
// separate kind OpenFailed.
TEST(Cp932LineReader, MissingOrUnreadableFile)
{
    QTemporaryDir dir;
    Cp932LineReader missing(dir.filePath("none.csv"));
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.error().kind, TextFileError::Kind::NotFound);
    EXPECT_FALSE(missing.readLine().has_value());
    EXPECT_TRUE(missing.error().text().contains("none.csv"));

    Cp932LineReader folder(dir.path());
    EXPECT_FALSE(folder.open());
    EXPECT_EQ(folder.error().kind, TextFileError::Kind::OpenFailed);
}

// Every line, empty ones and the last included, is written with CRLF. Reading back gives the same
// list, because the final CRLF adds no empty line.
TEST(Cp932LineWriter, WritesCrLfLinesAndRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OUT.CSV");
    const QStringList lines{u"E4001,～－№①∥￢"_qs, "", u"ｶﾅ, 12 "_qs};
    ASSERT_TRUE(writeCp932Lines(path, lines).ok());
    EXPECT_EQ(readBytes(path).toHex(),
              QByteArray("E4001,\x81\x60\x81\x7c\x87\x82\x87\x40\x81\x61\x81\xca\r\n\r\n\xb6\xc5, 12 \r\n").toHex());
    EXPECT_EQ(readCp932Lines(path).lines, lines);
    EXPECT_EQ(entries(dir), QStringList{"OUT.CSV"}); // no temporary file left
}

// Both kinds of file: one that waits for the disk and a working file.
TEST(Cp932LineWriter, FileAppearsOnlyOnCommit)
{
    // Both durabilities must behave the same here: nothing changes on disk before commit.
    for (const auto durability : {Cp932LineWriter::Durability::ToDisk, Cp932LineWriter::Durability::Scratch}) {
        SCOPED_TRACE(durability == Cp932LineWriter::Durability::ToDisk ? "to disk" : "scratch");
        QTemporaryDir dir;
        const QString path = dir.filePath("OVL.TMP");
        writeBytes(path, "old\r\n");
        {
            Cp932LineWriter out(path, durability);
            ASSERT_TRUE(out.open());
            ASSERT_TRUE(out.writeLine(u"ST 001001"));
            EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
            // dropped without commit
        }
        EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
        EXPECT_EQ(entries(dir), QStringList{"OVL.TMP"});

        Cp932LineWriter out(path, durability);
        ASSERT_TRUE(out.open());
        out.writeLine(u"ST 001001");
        // After discard the written lines are gone and commit fails until the writer is opened
        // again.
        out.discard();
        EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
        EXPECT_FALSE(out.commit());

        ASSERT_TRUE(out.open()); // a writer can start again after a discard
        out.writeLine(u"ED ");
        // The count starts again at open: only "ED " counts, not the discarded line.
        EXPECT_EQ(out.lineCount(), 1);
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(readBytes(path), QByteArray("ED \r\n"));
        EXPECT_EQ(entries(dir), QStringList{"OVL.TMP"});
    }
}

TEST(Cp932LineWriter, UnencodableCharacterFailsTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("SKSYOKU.CSV");
    writeBytes(path, "earlier\r\n");
    Cp932LineWriter out(path);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.writeLine(u"1,山田"));
    EXPECT_FALSE(out.writeLine(u"2,𠮷野"));
    EXPECT_FALSE(out.writeLine(u"3,田中")); // the failure sticks
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.error().kind, TextFileError::Kind::Unencodable);
    EXPECT_EQ(out.error().line, 2);
    EXPECT_EQ(out.error().character, U'\U00020BB7');
    EXPECT_TRUE(out.error().text().contains(u"「𠮷」(U+20BB7)"_qs)) << out.error().text().toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("earlier\r\n"));
    EXPECT_EQ(entries(dir), QStringList{"SKSYOKU.CSV"});

    const QString fresh = dir.filePath("NEW.CSV");
    // writeCp932Lines gives the TextFileError itself and makes no file when a line cannot be
    // written.
    EXPECT_EQ(writeCp932Lines(fresh, {u"ok"_qs, u"😀"_qs}).kind, TextFileError::Kind::Unencodable);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(Cp932LineWriter, FolderThatCannotBeWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no-such-folder/OUT.CSV");
    Cp932LineWriter out(path);
    // A missing folder fails at open with WriteFailed. Later writes and the commit also fail and
    // create nothing.
    EXPECT_FALSE(out.open());
    EXPECT_EQ(out.error().kind, TextFileError::Kind::WriteFailed);
    EXPECT_FALSE(out.writeLine(u"x"));
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(QFile::exists(path));
}

// A full medium: the file size limit makes writes fail as a full disk does.
TEST(Cp932LineWriter, FullDiskKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("SKSYKEI.CSV");
    const QByteArray earlier = "earlier\r\n";
    writeBytes(path, earlier);

    // Each line is 38 bytes plus CRLF, 40 in all, so 1000 lines (40000 bytes) pass the 4096-byte
    // limit long before the end.
    vek::testing::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());

    Cp932LineWriter out(path);
    bool ok = out.open();
    // The loop stops at the first failing write. If every write is only buffered, the failure
    // comes at the commit instead.
    for (int i = 0; ok && i < 1000; ++i) {
        ok = out.writeLine(u"E4001,123456789,給与,1,2,3,4,5,6,7,8,9");
    }
    if (ok) {
        ok = out.commit();
    }

    // Lifted before the checks, so reading the file back is not held by the limit.
    limit.lift();

    EXPECT_FALSE(ok);
    EXPECT_EQ(out.error().kind, TextFileError::Kind::MediumFull);
    EXPECT_FALSE(out.error().text().isEmpty());
    EXPECT_EQ(readBytes(path), earlier);
    EXPECT_EQ(entries(dir), QStringList{"SKSYKEI.CSV"});
}

// Lines still held in the write buffer fail only when they are flushed at the
// commit: the commit must fail then too, not put a cut file in place.
TEST(Cp932LineWriter, AFailureAtTheFinalFlushFailsTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("SKBLOCK.CSV");
    // The one line is 300 bytes plus CRLF, 302 in all: over the 200-byte limit, yet it can sit in
    // the buffer so writeLine itself succeeds.
    vek::testing::FileSizeLimit limit(200);
    ASSERT_TRUE(limit.ok());

    Cp932LineWriter out(path);
    bool ok = out.open() && out.writeLine(QString(300, u'0'));
    if (ok) {
        ok = out.commit();
    }

    limit.lift();

    EXPECT_FALSE(ok);
    EXPECT_EQ(out.error().kind, TextFileError::Kind::MediumFull);
    // There was no earlier file, so a failed commit must leave none.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(entries(dir).isEmpty());
}

// What a pulled medium or a file of another kind leaves: every damaged shape is
// reported with its line, after reading at most the bound of the line (a file
// of 64 MiB of NUL bytes without a line end is refused at once).
TEST(Cp932LineReader, ADamagedFileIsReportedWithItsLineInBoundedMemory)
{
    QTemporaryDir dir;
    // Passed to the reader as the most bytes a line may hold: a line of exactly 1000 passes and
    // one of 1001 fails.
    constexpr qsizetype kBound = 1000;
    const QByteArray good = "E4001,123\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        TextFileError::Kind kind;
        int line;
    } cases[] = {
        {"NUL bytes without a line end", QByteArray(64 * 1024 * 1024, '\0'), TextFileError::Kind::TooLong, 1},
        {"a line longer than the bound", good + QByteArray(kBound + 1, 'A') + "\r\n", TextFileError::Kind::TooLong, 2},
        {"an overlong tail without a line end", good + good + QByteArray(300 * 1024, '9'), TextFileError::Kind::TooLong,
         3},
        {"a NUL byte inside a line", good + QByteArray("E4002,\0\0\0\r\n", 11), TextFileError::Kind::Malformed, 2},
        {"a line at the bound", good + QByteArray(kBound, 'A') + "\r\n", TextFileError::Kind::None, 0},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("IN.CSV");
        writeBytes(path, c.bytes);
        Cp932LineReader in(path, kBound);
        ASSERT_TRUE(in.open());
        int lines = 0;
        while (in.readLine()) {
            ++lines;
        }
        EXPECT_EQ(in.error().kind, c.kind) << c.what;
        EXPECT_EQ(in.error().line, c.line) << c.what;
        if (c.kind != TextFileError::Kind::None) {
            // Every line before the faulty one is given, so the count is one less than the fault's
            // line.
            EXPECT_EQ(lines, c.line - 1) << c.what;
            EXPECT_TRUE(in.error().text().contains(QStringLiteral("%1 行目").arg(c.line))) << c.what;
        }
    }
}

TEST(Cp932LineReader, TellsWhetherTheLastLineEnded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IN.CSV");
    // A lone CR ends a line, so "a\r\nb\r" counts as ended. All three give two lines, since a
    // final line end adds none.
    for (const auto& [bytes, ended] :
         {std::pair{QByteArray("a\r\nb\r\n"), true}, std::pair{QByteArray("a\r\nb"), false},
          std::pair{QByteArray("a\r\nb\r"), true}}) {
        writeBytes(path, bytes);
        Cp932LineReader in(path);
        ASSERT_TRUE(in.open());
        while (in.readLine()) {
        }
        EXPECT_EQ(in.lineNumber(), 2);
        EXPECT_EQ(in.lastLineEnded(), ended) << bytes.constData();
    }
}
