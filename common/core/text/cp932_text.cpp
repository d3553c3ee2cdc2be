/*
 * Converts between Qt strings and code page 932 bytes with glibc iconv, and reads and writes files
 * of such lines. Each direction keeps one thread-local descriptor, and ASCII-only text skips it.
 * Cp932LineReader reads the file in chunks and splits lines at CR, LF or CR LF. It records the
 * first failure in a TextFileError that stops every later read. Cp932LineWriter encodes and
 * buffers lines, and only commit puts the file in place, through QSaveFile or a temporary file
 * renamed over the target; without a commit the target keeps what it held.
 */
#include "cp932_text.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <vector>

namespace vek {
namespace {

// One glibc conversion descriptor per direction, opened on first use and reset
// before each conversion.
class Converter {
public:
    // iconv_open returns (iconv_t)-1 when the pair of encodings is not available; valid() tests
    // for exactly that value.
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid()) {
            ::iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; on failure returns false with *failedAt the offset of the
    // sequence that could not be converted.
    bool run(QByteArrayView in, QByteArray& out, qsizetype outPerInByte, qsizetype* failedAt)
    {
        *failedAt = 0;
        // A descriptor that could not be opened fails at offset 0. Otherwise the call below resets
        // its shift state, so an earlier failed run leaves nothing behind.
        if (!valid()) {
            return false;
        }
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // The room comes from the caller's bound per input byte, plus 8 spare bytes. Example: 3
        // input bytes with a bound of 3 give 17 bytes.
        out.resize(in.size() * outPerInByte + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = static_cast<size_t>(in.size());
        char* dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        while (srcLeft > 0) {
            // iconv advances src and dst. On an invalid or incomplete sequence it leaves src at
            // that sequence's start, which gives the failing offset.
            if (::iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
                if (errno == E2BIG) { // cannot happen with the sizes above; grow anyway
                    const qsizetype used = dst - out.data();
                    out.resize(out.size() * 2);
                    dst = out.data() + used;
                    dstLeft = static_cast<size_t>(out.size() - used);
                    continue;
                }
                *failedAt = src - in.data();
                return false;
            }
        }
        // Trims the output to the bytes actually written.
        out.resize(dst - out.data());
        return true;
    }

private:
    iconv_t cd_;
};

Converter& toCp932()
{
    // Each thread gets its own descriptor, because an iconv_t carries conversion state. It is
    // closed when the thread ends.
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& fromCp932()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// An unpaired surrogate of the text, which no encoding can hold.
std::optional<char32_t> unpairedSurrogate(QStringView text)
{
    // A high surrogate followed by a low one is a valid pair and is skipped as a whole; any other
    // surrogate is returned.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return c.unicode();
        }
    }
    return std::nullopt;
}

} // namespace

QString characterCode(char32_t c)
{
    // Upper-case hex padded to at least four digits: U+3042 gives "(U+3042)" and 0x41 gives
    // "(U+0041)".
    return QStringLiteral("(U+%1)").arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
}

QString characterName(char32_t c)
{
    // The character itself inside corner brackets, followed by its code.
    return u'「' + QString::fromUcs4(&c, 1) + u'」' + characterCode(c);
}

QString TextFileError::text() const
{
    // Each message names the path. Line-bound kinds also give the line, and Unencodable also names
    // the character.
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NotFound:
        return QStringLiteral("ファイル %1 が見つかりません。").arg(path);
    case Kind::OpenFailed:
        return QStringLiteral("ファイル %1 を開けません。").arg(path);
    case Kind::ReadFailed:
        return QStringLiteral("ファイル %1 を読み込めません。").arg(path);
    case Kind::Malformed:
        return QStringLiteral(
                   "ファイル %1 の %2 行目に、シフトJIS（コードページ932）の文字として読めないデータがあります。")
            .arg(path)
            .arg(line);
    case Kind::TooLong:
        return QStringLiteral(
                   "ファイル %1 の %2 行目が長すぎます。このファイルの行として読めないため、ファイルが壊れています。")
            .arg(path)
            .arg(line);
    case Kind::CutShort:
        return QStringLiteral("ファイル %1 は %2 行目の途中で終わっています。途中で切れたファイルです。")
            .arg(path)
            .arg(line);
    case Kind::Unencodable:
        return QStringLiteral(
                   "文字%1はシフトJIS（コードページ932）で書けないため、ファイル %2 の %3 行目を書き込めません。")
            .arg(characterName(character), path)
            .arg(line);
    case Kind::WriteFailed:
        return QStringLiteral("ファイル %1 を書き込めません。ディスクの空き容量と書き込み権限を確認してください。")
            .arg(path);
    case Kind::MediumFull:
        return QStringLiteral("ファイル %1 を書き込めません。書き込み先のディスクの空き容量が足りません。").arg(path);
    }
    // Reached only for a kind value outside the listed enumerators.
    return {};
}

namespace cp932 {

Encoded encode(QStringView text)
{
    // ASCII is written as it is: most lines (print commands, numbers) need no conversion.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        // For ASCII-only text toLatin1 gives exactly the code page 932 bytes.
        return Encoded{QByteArray(text.toLatin1()), std::nullopt};
    }
    // A lone surrogate cannot pass through UTF-8, so it is reported before any conversion.
    if (auto bad = unpairedSurrogate(text)) {
        return Encoded{{}, bad};
    }
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype failedAt = 0;
    // Every character takes at most as many bytes in code page 932 as in UTF-8.
    if (toCp932().run(utf8, out, 1, &failedAt)) {
        return Encoded{out, std::nullopt};
    }
    // The failing offset lies at the start of a UTF-8 sequence. Up to four bytes from there decode
    // to the character iconv refused, which is reported as unencodable.
    const QString rest = QString::fromUtf8(utf8.mid(failedAt, 4));
    // A failure that yields no decodable character is reported as character 0.
    const char32_t bad = rest.isEmpty() ? 0 : rest.toUcs4().front();
    return Encoded{{}, bad};
}

std::optional<QString> decode(QByteArrayView bytes)
{
    // The one-byte characters below 0x80 are ASCII: most lines need no conversion.
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        // Each byte below 0x80 stands for the same code point, so Latin-1 decoding gives the text.
        return QString::fromLatin1(bytes.data(), bytes.size());
    }
    QByteArray out;
    qsizetype failedAt = 0;
    // One byte of code page 932 becomes at most three bytes of UTF-8.
    if (!fromCp932().run(bytes, out, 3, &failedAt)) {
        return std::nullopt;
    }
    return QString::fromUtf8(out);
}

namespace {

// The characters code page 932 gives back as themselves: every character a
// byte sequence of the code page decodes to, whose encoding decodes to it again.
const std::vector<bool>& keptCharacters()
{
    // Built once, on first use. It tries every single byte and every two-byte sequence with lead
    // byte 0x81–0x9F or 0xE0–0xFC and trail byte 0x40–0xFC. The table is indexed by UTF-16 code
    // unit.
    static const std::vector<bool> kept = [] {
        std::vector<bool> k(0x10000, false);
        const auto keep = [&](QByteArrayView bytes) {
            const auto text = decode(bytes);
            // A sequence that fails to decode, or decodes to other than one UTF-16 unit, marks
            // nothing.
            if (!text || text->size() != 1) {
                return;
            }
            const Encoded again = encode(*text);
            // A character is kept only if its own encoding decodes back to it. A character that
            // several byte sequences share still counts once through the sequence that encode
            // produces.
            if (again.ok() && decode(again.bytes) == *text) {
                k[text->front().unicode()] = true;
            }
        };
        for (int b = 0; b < 0x100; ++b) {
            const char one = static_cast<char>(b);
            keep(QByteArrayView(&one, 1));
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            // Lead bytes 0xA0–0xDF are one-byte characters, so no pair starts with them.
            if (lead > 0x9F && lead < 0xE0) {
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
                keep(QByteArrayView(two, 2));
            }
        }
        return k;
    }();
    return kept;
}

} // namespace

std::optional<char32_t> firstChangedCharacter(QStringView text)
{
    const std::vector<bool>& kept = keptCharacters();
    // Returns the first character missing from the table; text made only of kept characters gives
    // none.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The table holds single UTF-16 units only, so a character above U+FFFF is returned at
            // once.
            return QChar::surrogateToUcs4(c, text[i + 1]); // beyond the code page's characters
        }
        if (!kept[c.unicode()]) {
            return c.unicode();
        }
    }
    return std::nullopt;
}

} // namespace cp932

// ---- reading ----

Cp932LineReader::Cp932LineReader(QString path, qsizetype maxLineBytes)
    : path_(std::move(path)), maxLineBytes_(maxLineBytes)
{
    // The path is set once here, so every error the reader records names the file.
    error_.path = path_;
}

bool Cp932LineReader::open()
{
    // A missing file is told apart from one that exists but cannot be opened; a folder counts as
    // not openable.
    if (!QFileInfo::exists(path_)) {
        error_.kind = TextFileError::Kind::NotFound;
        return false;
    }
    file_.setFileName(path_);
    if (QFileInfo(path_).isDir() || !file_.open(QIODevice::ReadOnly)) {
        error_.kind = TextFileError::Kind::OpenFailed;
        return false;
    }
    opened_ = true;
    return true;
}

bool Cp932LineReader::atEnd() const
{
    // True when the file was never opened, after an error, or once every buffered byte is used and
    // the file has no more.
    return !opened_ || !error_.ok() || (pos_ >= buffer_.size() && (eof_ || file_.atEnd()));
}

// Reads the next chunk of the file behind the buffered bytes; false at the end of
// the file or on a read error.
bool Cp932LineReader::fill()
{
    constexpr qsizetype kChunk = 64 * 1024;
    // Bytes already returned are dropped first, so the buffer holds only the unread tail plus the
    // new chunk. A line view returned earlier no longer points at its text after this.
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    const qsizetype have = buffer_.size();
    buffer_.resize(have + kChunk);
    const qint64 got = file_.read(buffer_.data() + have, kChunk);
    buffer_.resize(have + (got > 0 ? got : 0));
    // A read error is set against the line being read, one past the last line returned. Both an
    // error and a plain end set eof_.
    if (got < 0) {
        error_.kind = TextFileError::Kind::ReadFailed;
        error_.line = lineNumber_ + 1;
    }
    if (got <= 0) {
        eof_ = true;
        return false;
    }
    return true;
}

std::optional<QByteArrayView> Cp932LineReader::nextLine()
{
    if (!opened_ || !error_.ok()) {
        return std::nullopt;
    }
    // CR and LF never occur inside a two-byte character, so bytes can be split.
    qsizetype end = pos_;
    // Scans for the line end and reads further chunks while the end is not yet in the buffer.
    for (;;) {
        const char* const data = buffer_.constData();
        const qsizetype size = buffer_.size();
        while (end < size && data[end] != '\r' && data[end] != '\n') {
            ++end;
        }
        // The limit is checked on every pass, so an over-long line fails without being buffered
        // whole. Clearing the buffer and setting the error stops every later read.
        if (end - pos_ > maxLineBytes_) {
            error_.kind = TextFileError::Kind::TooLong;
            error_.line = lineNumber_ + 1;
            buffer_.clear();
            pos_ = 0;
            return std::nullopt;
        }
        // A CR at the end of the buffer may be the first half of a CR LF.
        const bool needMore = end >= buffer_.size() || (buffer_[end] == '\r' && end + 1 >= buffer_.size());
        // At the end of the file, a last line without a terminator, or ending in a lone CR, is
        // taken as it is.
        if (!needMore || eof_) {
            break;
        }
        const qsizetype offset = end - pos_;
        // At a plain end of file, fill sets eof_, and the next pass of the loop breaks.
        if (!fill()) {
            if (!error_.ok()) {
                return std::nullopt;
            }
        }
        // fill moved the unread bytes to the start of the buffer, so end is rebuilt from its
        // offset.
        end = pos_ + offset;
    }
    // Nothing is left, so no empty line is returned after a final line end. Example: "a\r\n" gives
    // one line, then nothing.
    if (pos_ >= buffer_.size()) {
        return std::nullopt; // end of the file
    }
    const QByteArrayView line(buffer_.constData() + pos_, end - pos_);
    // False only for a final line cut off by the end of the file, with no CR or LF after it.
    lastLineEnded_ = end < buffer_.size();
    if (end < buffer_.size()) {
        // CR LF is one end, and a lone CR or LF is one end. So "a\r\r\nb" gives the lines "a", ""
        // and "b".
        end += (buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n') ? 2 : 1;
    }
    pos_ = end;
    ++lineNumber_;
    return line;
}

std::optional<QByteArray> Cp932LineReader::readBytesLine()
{
    const auto line = nextLine();
    if (!line) {
        return std::nullopt;
    }
    // Copies the bytes out, because the view is no longer valid after the next read.
    return line->toByteArray();
}

std::optional<QString> Cp932LineReader::readLine()
{
    if (!error_.ok()) {
        return std::nullopt;
    }
    const auto bytes = nextLine();
    if (!bytes) {
        return std::nullopt;
    }
    // A line with a NUL byte is reported as malformed, like bytes that do not decode. lineNumber_
    // already counts this line.
    auto text = bytes->contains('\0') ? std::nullopt : cp932::decode(*bytes);
    if (!text) {
        error_.kind = TextFileError::Kind::Malformed;
        error_.line = lineNumber_;
        return std::nullopt;
    }
    return text;
}

Cp932Lines readCp932Lines(const QString& path, qsizetype maxLineBytes)
{
    Cp932Lines result;
    Cp932LineReader in(path, maxLineBytes);
    if (in.open()) {
        // Stops at the end of the file or at the first error; the error recorded afterwards tells
        // which.
        while (auto line = in.readLine()) {
            result.lines << *line;
        }
    }
    result.error = in.error();
    if (!result.error.ok()) {
        // After any error no lines are returned, rather than part of the file.
        result.lines.clear();
    }
    return result;
}

// ---- writing ----

Cp932LineWriter::Cp932LineWriter(QString path, Durability durability) : path_(std::move(path)), durability_(durability)
{
    error_.path = path_;
}

Cp932LineWriter::~Cp932LineWriter() = default; // an uncommitted QSaveFile drops its temporary file

bool Cp932LineWriter::open()
{
    // Reopening drops any uncommitted file and clears the error, the count and the committed flag,
    // so one writer can be used again.
    discard();
    error_ = TextFileError{};
    error_.path = path_;
    lineCount_ = 0;
    committed_ = false;
    if (durability_ == Durability::Scratch) {
        // Scratch writes a temporary file in the target's folder, which commit renames over the
        // target. The other durability uses QSaveFile.
        file_ = std::make_unique<QTemporaryFile>(path_ + QStringLiteral(".XXXXXX"));
    } else {
        file_ = std::make_unique<QSaveFile>(path_);
    }
    if (!file_->open(QIODevice::WriteOnly)) {
        fail(TextFileError::Kind::WriteFailed);
        return false;
    }
    return true;
}

bool Cp932LineWriter::isOpen() const
{
    return file_ != nullptr;
}

// Closes the file without committing and drops buffered bytes. Later writes and commit then fail
// and keep this first error.
void Cp932LineWriter::fail(TextFileError::Kind kind)
{
    error_.kind = kind;
    file_.reset();
    buffer_.clear();
}

void Cp932LineWriter::failWrite()
{
    // errno is read before any other call can change it; callers clear it before the write they
    // check.
    const int cause = errno;
    // A full disk, an exceeded quota or a file-size limit is MediumFull; any other cause is
    // WriteFailed.
    const bool noRoom =
        (file_ && file_->error() == QFileDevice::ResourceError) || cause == ENOSPC || cause == EDQUOT || cause == EFBIG;
    fail(noRoom ? TextFileError::Kind::MediumFull : TextFileError::Kind::WriteFailed);
}

bool Cp932LineWriter::writeLine(QStringView line)
{
    // A write after a failure, or without open, keeps the first error; when none is recorded it
    // becomes WriteFailed.
    if (!file_) {
        if (error_.ok()) {
            error_.kind = TextFileError::Kind::WriteFailed;
        }
        return false;
    }
    cp932::Encoded encoded = cp932::encode(line);
    if (!encoded.ok()) {
        // The failing line is numbered from 1, one past the lines already written.
        error_.line = lineCount_ + 1;
        error_.character = *encoded.unencodable;
        fail(TextFileError::Kind::Unencodable);
        return false;
    }
    encoded.bytes.append("\r\n", 2);
    if (!writeBuffered(encoded.bytes)) {
        return false;
    }
    // A line is counted only once its bytes are buffered, or written without failure.
    ++lineCount_;
    return true;
}

bool Cp932LineWriter::writeBuffered(QByteArrayView bytes)
{
    constexpr qsizetype kBlock = 256 * 1024;
    buffer_.append(bytes);
    // Lines gather until the buffer reaches 256 KiB, then go out in a single write.
    return buffer_.size() < kBlock || flushBuffer();
}

bool Cp932LineWriter::flushBuffer()
{
    errno = 0;
    // errno is cleared so that a stale value is not taken as the cause. A short write counts as a
    // failure.
    if (!buffer_.isEmpty() && file_->write(buffer_) != buffer_.size()) {
        failWrite();
        return false;
    }
    buffer_.resize(0);
    return true;
}

bool Cp932LineWriter::writeEncodedLine(QByteArrayView line)
{
    if (!file_) {
        if (error_.ok()) {
            error_.kind = TextFileError::Kind::WriteFailed;
        }
        return false;
    }
    // The bytes are taken as already encoded, with no check; only CR LF is added.
    buffer_.append(line);
    if (!writeBuffered("\r\n")) {
        return false;
    }
    ++lineCount_;
    return true;
}

bool Cp932LineWriter::commit()
{
    // A second commit succeeds without doing anything.
    if (committed_) {
        return true;
    }
    if (!file_) {
        if (error_.ok()) {
            error_.kind = TextFileError::Kind::WriteFailed;
        }
        return false;
    }
    // The save file's commit does not see a failure of the last buffered bytes:
    // flush them first and look at the outcome.
    if (!flushBuffer()) {
        return false;
    }
    errno = 0;
    // The flushed data is checked as well, since a late error shows only in the device's error
    // state.
    if (!file_->flush() || file_->error() != QFileDevice::NoError) {
        failWrite();
        return false;
    }
    if (auto* scratch = dynamic_cast<QTemporaryFile*>(file_.get())) {
        // rename(2) puts the whole file in place at once, over an earlier one.
        const QByteArray from = QFile::encodeName(scratch->fileName());
        // The file is closed before the rename. Turning off auto-remove afterwards keeps its
        // destructor from removing the name it had.
        scratch->close();
        if (::rename(from.constData(), QFile::encodeName(path_).constData()) != 0) {
            failWrite();
            return false;
        }
        scratch->setAutoRemove(false);
    } else if (!static_cast<QSaveFile*>(file_.get())->commit()) {
        failWrite();
        return false;
    }
    // After a commit the writer is closed: isOpen is false and further writes fail.
    file_.reset();
    committed_ = true;
    return true;
}

void Cp932LineWriter::discard()
{
    file_.reset();
    buffer_.clear();
}

TextFileError writeCp932Lines(const QString& path, const QStringList& lines)
{
    Cp932LineWriter out(path);
    if (out.open()) {
        for (const QString& line : lines) {
            if (!out.writeLine(line)) {
                break;
            }
        }
        // Commit also runs after a failed line. It then fails at once, and the target keeps what
        // it held.
        out.commit();
    }
    // Returns the first error, or None when every line was written and committed.
    return out.error();
}

} // namespace vek
