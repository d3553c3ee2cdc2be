#include "print_command_file.h"

#include "app_paths.h"
#include "cp932_text.h"
#include "module_state.h"

#include <memory>

namespace vek {
namespace {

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

// At least `digits` digits with leading zeros, the sign in front ("-0001").
QString digits(std::int64_t value, int count)
{
    const QString text = QString::number(value < 0 ? -value : value).rightJustified(count, u'0');
    return value < 0 ? u'-' + text : text;
}

// A fixed-point number written with a digit count: rounded to a whole number,
// halves away from zero, as the numeric format of the original did.
QString digits(Amount value, int count)
{
    if (value.isOverflow()) {
        return QString(count, u'*');
    }
    const std::int64_t raw = value.raw();
    const std::int64_t half = Amount::kScale / 2;
    const std::int64_t whole = raw >= 0 ? (raw / Amount::kScale) + (raw % Amount::kScale >= half ? 1 : 0)
                                        : -((-raw / Amount::kScale) + ((-raw) % Amount::kScale >= half ? 1 : 0));
    return digits(whole, count);
}

// Int(value * 10): tenths, rounded down.
QString tenths(Amount value, int count)
{
    return digits((value * 10).floorInt(), count);
}

// A text must not start a new command line: control characters become blanks.
QString withoutControls(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return out;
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
    const std::int64_t m = mode.isWhole() ? mode.truncInt() : 0;
    if (m < 1 || m > 4) {
        return OvlStatus::Ok;
    }
    if (m == 1) {
        ovlAbandon();
        s.writer = std::make_unique<Cp932LineWriter>(paths::withSlash(ovlFolder()) + QString::fromUtf16(kOvlFileName));
        if (!s.writer->open()) {
            return fail(OvlStatus::CannotCreate);
        }
    } else if (s.failure != OvlStatus::Ok) {
        return s.failure;
    } else if (!s.writer) {
        s.failure = OvlStatus::NotOpen;
        s.error = TextFileError{};
        return OvlStatus::NotOpen;
    }

    if (!s.writer->writeLine(line)) {
        return fail(s.writer->error().kind == TextFileError::Kind::Unencodable ? OvlStatus::NotEncodable
                                                                               : OvlStatus::CannotWrite);
    }
    if (m == 4) {
        if (!s.writer->commit()) {
            return fail(OvlStatus::CannotWrite);
        }
        s.writer.reset();
    }
    return OvlStatus::Ok;
}

QString stLine(std::int32_t a, std::int32_t b)
{
    return QStringLiteral("ST ") + digits(a, 3) + digits(b, 3);
}

QString crLine(Amount a, Amount b)
{
    return QStringLiteral("CR ") + digits(a, 2) + digits(b, 2) + u'3';
}

QString teLine(Amount x, Amount y, std::int32_t font, Amount pattern, std::int16_t width, std::int16_t height,
               const QString& text)
{
    return QStringLiteral("TE ") + tenths(x, 4) + tenths(y, 4) + digits(font, 1) + digits(pattern, 1) +
           digits(width, 3) + digits(height, 3) + withoutControls(text);
}

QString hlLine(Amount a, Amount b, Amount c, Amount d, Amount e, Amount f, Amount g, Amount h, Amount i)
{
    return QStringLiteral("HL ") + tenths(a, 4) + tenths(b, 4) + tenths(c, 4) + digits(d, 2) + digits(e, 1) +
           tenths(f, 4) + tenths(g, 4) + tenths(h, 4) + tenths(i, 4);
}

OvlStatus prsPrtST(std::int32_t a, std::int32_t b)
{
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
        reason = ovl().error.ok() ? QStringLiteral("印刷データファイル（OVL.TMP）を作成できません。") : ovl().error.text();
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
