/*
 * Writes the print command file one line at a time through a process-wide OvlState. Mode 1 (ST)
 * replaces any open writer with a new one, modes 2 and 3 append, and mode 4 (ED) commits and
 * releases it. The line builders format each command as zero-padded numeric fields. The first
 * failure discards the writer and is kept in the state, so later lines until the next ST return
 * it, and ovlFailureMessage reads the saved writer error to explain it.
 */
#include "print_command_file.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "module_state.h"

#include <charconv>
#include <memory>

namespace vek {
namespace {

// writer is null while no file is open; failure and error outlive the writer so later calls and
// the message can still report them.
struct OvlState {
    std::unique_ptr<Cp932LineWriter> writer;
    OvlStatus failure = OvlStatus::Ok; // kept until the next ST
    TextFileError error;               // what the file writer said about it
};

OvlState& ovl()
{
    static OvlState state;
    return state;
}

// The writer's error is saved before the writer is discarded, since it is gone afterwards; the
// status then sticks until ovlAbandon clears it.
OvlStatus fail(OvlStatus status)
{
    OvlState& s = ovl();
    if (s.writer) {
        s.error = s.writer->error();
        s.writer->discard();
        s.writer.reset();
    }
    s.failure = status;
    return status;
}

// Appends at least `count` digits with leading zeros, the sign in front ("-0001").
void appendDigits(QString& out, std::int64_t value, int count)
{
    // Negating through unsigned keeps the most negative int64 from overflowing: 0 - 2^63 in uint64
    // is 2^63.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto size = static_cast<int>(std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr - buffer);
    if (value < 0) {
        out += u'-';
    }
    // Zeros follow the sign and only fill up to count: -1 with count 4 gives "-0001", while 12345
    // with count 3 stays "12345".
    for (int n = size; n < count; ++n) {
        out += u'0';
    }
    out += QLatin1StringView(buffer, size);
}

// A fixed-point number written with a digit count: rounded to a whole number,
// halves away from zero, as the numeric format of the original did.
void appendDigits(QString& out, Amount value, int count)
{
    if (value.isOverflow()) {
        out += QString(count, u'*');
        return;
    }
    const std::int64_t raw = value.raw();
    const std::int64_t half = Amount::kScale / 2;
    // The magnitude is rounded half away from zero and the sign put back: 2.5 gives 3, -2.5 gives
    // -3, 2.4 gives 2.
    const std::int64_t whole = raw >= 0 ? (raw / Amount::kScale) + (raw % Amount::kScale >= half ? 1 : 0)
                                        : -((-raw / Amount::kScale) + ((-raw) % Amount::kScale >= half ? 1 : 0));
    appendDigits(out, whole, count);
}

// Int(value * 10): tenths, rounded down.
void appendTenths(QString& out, Amount value, int count)
{
    // For example 12.34 becomes 123 tenths, written "0123" with count 4.
    appendDigits(out, (value * 10).floorInt(), count);
}

// A text must not start a new command line: control characters (Cc) become blanks.
void appendWithoutControls(QString& out, const QString& text)
{
    const qsizetype from = out.size();
    out += text;
    for (qsizetype i = from; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // Only the appended part is scanned; C0 codes and 0x7F to 0x9F are blanked, so a CR or LF
        // in a text cannot split the line.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out[i] = u' ';
        }
    }
}

template <typename... Parts>
QString commandLine(const char* name, qsizetype textSize, Parts&&... parts)
{
    // The comma fold calls each part in argument order, so fields appear as listed; textSize only
    // sizes the reservation.
    QString line;
    line.reserve(40 + textSize);
    line += QLatin1StringView(name);
    (parts(line), ...);
    return line;
}

} // namespace

QString& gPrtPath()
{
    return moduleState().prtPath;
}

QString ovlFolder()
{
    const QString& folder = moduleState().prtPath;
    return folder.isEmpty() ? paths::programDir() : folder;
}

OvlStatus prsOvlWrite(Amount mode, const QString& line)
{
    OvlState& s = ovl();
    // A fractional mode becomes 0 and fails the range test, so it writes nothing and returns Ok
    // without touching a kept failure.
    const std::int64_t m = mode.isWhole() ? mode.truncInt() : 0;
    if (m < 1 || m > 4) {
        return OvlStatus::Ok;
    }
    if (m == 1) {
        // Any unfinished file and any kept failure are dropped first, so each ST starts clean.
        ovlAbandon();
        // A working file that the print component reads right back: no need to wait for the disk.
        s.writer = std::make_unique<Cp932LineWriter>(paths::withSlash(ovlFolder()) + QString::fromUtf16(kOvlFileName),
                                                     Cp932LineWriter::Durability::Scratch);
        if (!s.writer->open()) {
            return fail(OvlStatus::CannotCreate);
        }
    } else if (s.failure != OvlStatus::Ok) {
        return s.failure;
    } else if (!s.writer) {
        // The error is cleared so a stale writer error from an earlier run is not reported with
        // NotOpen.
        s.failure = OvlStatus::NotOpen;
        s.error = TextFileError{};
        return OvlStatus::NotOpen;
    }

    if (!s.writer->writeLine(line)) {
        // The writer's error kind separates a character code page 932 cannot hold from other write
        // errors.
        return fail(s.writer->error().kind == TextFileError::Kind::Unencodable ? OvlStatus::NotEncodable
                                                                               : OvlStatus::CannotWrite);
    }
    if (m == 4) {
        // The writer is released only after a successful commit; a failed commit goes through
        // fail, which discards the file.
        if (!s.writer->commit()) {
            return fail(OvlStatus::CannotWrite);
        }
        s.writer.reset();
    }
    return OvlStatus::Ok;
}

QString stLine(std::int32_t a, std::int32_t b)
{
    return commandLine(
        "ST ", 0, [&](QString& l) { appendDigits(l, a, 3); }, [&](QString& l) { appendDigits(l, b, 3); });
}

QString crLine(Amount a, Amount b)
{
    return commandLine(
        "CR ", 0, [&](QString& l) { appendDigits(l, a, 2); }, [&](QString& l) { appendDigits(l, b, 2); },
        [](QString& l) { l += u'3'; });
}

QString teLine(Amount x, Amount y, std::int32_t font, Amount pattern, std::int16_t width, std::int16_t height,
               const QString& text)
{
    return commandLine(
        "TE ", text.size(), [&](QString& l) { appendTenths(l, x, 4); }, [&](QString& l) { appendTenths(l, y, 4); },
        [&](QString& l) { appendDigits(l, font, 1); }, [&](QString& l) { appendDigits(l, pattern, 1); },
        [&](QString& l) { appendDigits(l, width, 3); }, [&](QString& l) { appendDigits(l, height, 3); },
        [&](QString& l) { appendWithoutControls(l, text); });
}

QString hlLine(Amount a, Amount b, Amount c, Amount d, Amount e, Amount f, Amount g, Amount h, Amount i)
{
    return commandLine(
        "HL ", 0, [&](QString& l) { appendTenths(l, a, 4); }, [&](QString& l) { appendTenths(l, b, 4); },
        [&](QString& l) { appendTenths(l, c, 4); }, [&](QString& l) { appendDigits(l, d, 2); },
        [&](QString& l) { appendDigits(l, e, 1); }, [&](QString& l) { appendTenths(l, f, 4); },
        [&](QString& l) { appendTenths(l, g, 4); }, [&](QString& l) { appendTenths(l, h, 4); },
        [&](QString& l) { appendTenths(l, i, 4); });
}

OvlStatus prsPrtST(std::int32_t a, std::int32_t b)
{
    // ST always uses mode 1, so it restarts the file even when an earlier run never reached ED.
    return prsOvlWrite(Amount::fromInt(1), stLine(a, b));
}

OvlStatus prsPrtCR(Amount a, Amount b)
{
    return prsOvlWrite(Amount::fromInt(2), crLine(a, b));
}

OvlStatus prsPrtTE(Amount x, Amount y, std::int32_t font, Amount pattern, std::int16_t width, std::int16_t height,
                   const QString& text)
{
    return prsOvlWrite(Amount::fromInt(2), teLine(x, y, font, pattern, width, height, text));
}

OvlStatus prsPrtHL(Amount a, Amount b, Amount c, Amount d, Amount e, Amount f, Amount g, Amount h, Amount i)
{
    return prsOvlWrite(Amount::fromInt(2), hlLine(a, b, c, d, e, f, g, h, i));
}

OvlStatus prsPrtPE()
{
    return prsOvlWrite(Amount::fromInt(3), QStringLiteral("PE "));
}

OvlStatus prsPrtED()
{
    return prsOvlWrite(Amount::fromInt(4), QStringLiteral("ED "));
}

Message ovlFailureMessage(OvlStatus status, const QString& title)
{
    QString reason;
    switch (status) {
    case OvlStatus::Ok:
        return {};
    case OvlStatus::NotOpen:
        reason = QStringLiteral("印刷データファイル（OVL.TMP）が作成されていません。");
        break;
    case OvlStatus::CannotCreate:
    case OvlStatus::CannotWrite:
    case OvlStatus::NotEncodable:
        reason =
            ovl().error.ok() ? QStringLiteral("印刷データファイル（OVL.TMP）を作成できません。") : ovl().error.text();
        break;
    }
    return Message{twoPartText(reason, QStringLiteral("印刷を中止します。")), title, MsgIcon::Critical, MsgButtons::Ok};
}

void ovlAbandon()
{
    OvlState& s = ovl();
    if (s.writer) {
        s.writer->discard();
        s.writer.reset();
    }
    s.failure = OvlStatus::Ok;
    s.error = TextFileError{};
}

} // namespace vek
