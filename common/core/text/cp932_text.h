#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace vek {

// Why reading or writing a code page 932 text file failed, with what the user
// needs to find the fault: the file, the line and, for a character the code page
// cannot hold, that character.
struct TextFileError {
    enum class Kind {
        None,
        NotFound,   // the file to read does not exist
        OpenFailed, // the file cannot be opened (rights, a folder, no medium)
        ReadFailed,
        Malformed,   // a byte sequence that is no code page 932 character, or a NUL byte (line)
        TooLong,     // a line longer than any the file can hold: a damaged file (line)
        CutShort,    // the last line lacks its line end in a file whose lines all end (line)
        Unencodable, // a character code page 932 cannot hold (line, character)
        WriteFailed, // cannot create, write or put the file in place (rights, a pulled medium)
        MediumFull,  // the disk or medium has no room for the file
    };
    Kind kind = Kind::None;
    QString path;
    int line = 0;           // 1-based line of a Malformed, TooLong or Unencodable fault
    char32_t character = 0; // the character of an Unencodable fault

    bool ok() const { return kind == Kind::None; }
    // A one-paragraph Japanese text for a message box.
    QString text() const;
};

// A character as messages name it: its code "(U+002C)", and with the character
// itself "「,」(U+002C)".
QString characterCode(char32_t c);
QString characterName(char32_t c);

namespace cp932 {

// The encoded bytes, or the first character that code page 932 cannot hold.
struct Encoded {
    QByteArray bytes;
    std::optional<char32_t> unencodable;
    bool ok() const { return !unencodable; }
};

// Text to code page 932 bytes. A character the code page cannot hold is reported,
// never replaced.
Encoded encode(QStringView text);
// Code page 932 bytes to text; nothing for a malformed or truncated sequence.
std::optional<QString> decode(QByteArrayView bytes);

// The first character of the text that code page 932 does not give back as
// itself: one it cannot hold, or one the conversion writes as another
// character (U+301C as the full-width tilde U+FF5E, U+00A5 as a backslash) or
// drops (U+E0001). Nothing when encode() then decode() gives the text back.
std::optional<char32_t> firstChangedCharacter(QStringView text);

} // namespace cp932

// Reads a code page 932 text file line by line. Lines end with CR LF (a lone CR
// or LF is taken as a line end as well); the last line may lack its line end.
// Returned lines hold no line-end characters.
//
// Every reader names the longest line its file can legitimately hold: a longer
// line (a file of another kind, or what a pulled medium leaves, such as bytes
// without any line end) stops the reading with a TooLong fault naming the line,
// after reading at most that many bytes of it, so memory and time stay bounded
// whatever the file holds. A NUL byte in a text line is damage too (Malformed).
//
//   Cp932LineReader in(path);
//   if (!in.open()) { ...in.error()... }
//   while (auto line = in.readLine()) { ... }
//   if (!in.error().ok()) { ...malformed line in.error().line... }
class Cp932LineReader {
public:
    // The bound every reader takes unless it names its own.
    static constexpr qsizetype kDefaultMaxLineBytes = 64 * 1024;

    explicit Cp932LineReader(QString path, qsizetype maxLineBytes = kDefaultMaxLineBytes);

    // Opens the file; false (see error()) when it is missing or cannot be opened.
    // The file is read as the lines are taken, so only one line is held at a time.
    bool open();
    // The next line as text; nothing at the end of the file or when the line is
    // malformed (error() then names the line, and reading stops).
    std::optional<QString> readLine();
    // The next line as its raw bytes, for files of fixed byte columns; nothing at
    // the end of the file or when reading fails (error()).
    std::optional<QByteArray> readBytesLine();
    bool atEnd() const;
    // Number of the line returned last (1-based; 0 before the first).
    int lineNumber() const { return lineNumber_; }
    // Whether the line returned last ended with a line end. In a file whose
    // every line ends with CR LF, a last line without one was cut short (a
    // medium pulled or full while the file was written).
    bool lastLineEnded() const { return lastLineEnded_; }
    const TextFileError& error() const { return error_; }

private:
    bool fill();
    // The next line's bytes in the buffer, valid until the next read.
    std::optional<QByteArrayView> nextLine();

    QString path_;
    qsizetype maxLineBytes_;
    QFile file_;
    QByteArray buffer_; // bytes read ahead; the next line starts at pos_
    qsizetype pos_ = 0;
    bool eof_ = false;
    int lineNumber_ = 0;
    bool lastLineEnded_ = true;
    bool opened_ = false;
    TextFileError error_;
};

// Every line of a code page 932 text file, or the error.
struct Cp932Lines {
    QStringList lines;
    TextFileError error;
};
Cp932Lines readCp932Lines(const QString& path, qsizetype maxLineBytes = Cp932LineReader::kDefaultMaxLineBytes);

// The longest line a comma-separated file of that many columns can hold: every
// value at most 255 characters of two bytes, and the commas between them.
constexpr qsizetype csvLineBound(int columns)
{
    return qsizetype{columns} * 511;
}

// Writes a code page 932 text file line by line, each line ended by CR LF. The
// lines go to a temporary file in the same folder, which commit() renames to the
// final name: the file is complete or absent, and an earlier file of that name is
// untouched until the commit succeeds. The first failure sticks: later writes do
// nothing and commit() fails. Destroying an uncommitted writer discards it.
class Cp932LineWriter {
public:
    // ToDisk: commit() waits until the file is on the disk (a medium, a saved
    // file). Scratch: a working file that the next step reads right back and no
    // one keeps (the print command file), put in place the same way without
    // waiting for the disk.
    enum class Durability { ToDisk, Scratch };

    explicit Cp932LineWriter(QString path, Durability durability = Durability::ToDisk);
    ~Cp932LineWriter();
    Cp932LineWriter(const Cp932LineWriter&) = delete;
    Cp932LineWriter& operator=(const Cp932LineWriter&) = delete;

    bool open();
    // Writes the line and CR LF. False when the line holds a character the code
    // page cannot hold (nothing of the line is written) or the write fails.
    bool writeLine(QStringView line);
    // Writes a line already in code page 932 bytes (without CR or LF) and CR LF.
    bool writeEncodedLine(QByteArrayView line);
    // Puts the finished file in place.
    bool commit();
    // Drops the temporary file; an earlier file stays as it was.
    void discard();
    bool isOpen() const;
    // Lines written so far.
    int lineCount() const { return lineCount_; }
    const TextFileError& error() const { return error_; }

private:
    void fail(TextFileError::Kind kind);
    // A failed write or commit: MediumFull when the file system had no room.
    void failWrite();

    QString path_;
    Durability durability_;
    std::unique_ptr<QFileDevice> file_; // a QSaveFile, or a QTemporaryFile for Scratch
    // Lines are gathered here and written in large blocks.
    bool writeBuffered(QByteArrayView bytes);
    bool flushBuffer();

    QByteArray buffer_;
    int lineCount_ = 0;
    bool committed_ = false;
    TextFileError error_;
};

// Writes all lines at once (open, every line, commit).
TextFileError writeCp932Lines(const QString& path, const QStringList& lines);

} // namespace vek
