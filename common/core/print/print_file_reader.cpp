#include "print_file_reader.h"

#include "value_excerpt.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vek {
namespace {

// OVL.TMP lines are short commands; a longer line than this is no print command.
constexpr qsizetype kMaxPrintLineBytes = 16 * 1024;

struct FieldSpec {
    int digits;  // the count the writer pads to
    bool tenths; // written as Int(value * 10)
};

struct CommandSpec {
    PrintOp op;
    const char* code;
    std::vector<FieldSpec> fields;
    int required; // fields that must be present
    bool text;    // free text after the fields
    bool formOnly;
};

const std::vector<CommandSpec>& specs()
{
    static const std::vector<CommandSpec> all = {
        {PrintOp::ST, "ST", {{3, false}, {3, false}}, 2, false, false},
        {PrintOp::CR, "CR", {{2, false}, {2, false}, {1, false}}, 2, false, false},
        {PrintOp::TE, "TE", {{4, true}, {4, true}, {1, false}, {1, false}, {3, false}, {3, false}}, 6, true, false},
        {PrintOp::HL,
         "HL",
         {{4, true}, {4, true}, {4, true}, {2, false}, {1, false}, {4, true}, {4, true}, {4, true}, {4, true}},
         3,
         false,
         false},
        {PrintOp::VL,
         "VL",
         {{4, true}, {4, true}, {4, true}, {2, false}, {1, false}, {4, true}, {4, true}, {4, true}, {4, true}},
         3,
         false,
         true},
        {PrintOp::BX, "BX", {{4, true}, {4, true}, {4, true}, {4, true}, {2, false}, {1, false}}, 4, false, true},
        {PrintOp::PE, "PE", {}, 0, false, false},
        {PrintOp::ED, "ED", {}, 0, false, false},
    };
    return all;
}

// The paper side a position may reach: the long side of A3, the largest sheet the
// component knows, with room to spare.
constexpr double kLongestSideInch = 420.0 / 25.4;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Splits s from its start into the fields of spec. A field is an optional "-"
// and at least its count of digits; a field holding more digits than its count
// cannot begin with 0 (the writer pads only up to the count). Among the splits
// the first one that is valid wins, the fields taking their plain count first.
template <class Valid>
class FieldSplitter {
public:
    FieldSplitter(QStringView s, const CommandSpec& spec, const Valid& valid) : s_(s), spec_(spec), valid_(valid) {}

    // The fields read and the position after them.
    std::optional<std::pair<std::array<double, 9>, qsizetype>> run()
    {
        qsizetype digits = 0;
        for (QChar c : s_) {
            digits += isDigit(c) ? 1 : 0;
        }
        qsizetype nominal = 0;
        for (const FieldSpec& f : spec_.fields) {
            nominal += f.digits;
        }
        surplus_ = std::max<qsizetype>(0, digits - nominal);
        std::array<double, 9> values{};
        if (search(0, 0, values)) {
            return std::make_pair(found_, end_);
        }
        return std::nullopt;
    }

private:
    bool search(std::size_t i, qsizetype p, std::array<double, 9>& values)
    {
        const bool atEnd = p >= s_.size();
        if (i == spec_.fields.size() || (atEnd && static_cast<int>(i) >= spec_.required)) {
            if (!spec_.text && !atEnd) {
                return false;
            }
            for (std::size_t k = i; k < values.size(); ++k) {
                values[k] = 0;
            }
            if (!valid_(values)) {
                return false;
            }
            found_ = values;
            end_ = p;
            return true;
        }
        const FieldSpec& f = spec_.fields[i];
        qsizetype q = p;
        const bool negative = q < s_.size() && s_[q] == u'-';
        if (negative) {
            ++q;
        }
        qsizetype run = 0;
        while (q + run < s_.size() && isDigit(s_[q + run])) {
            ++run;
        }
        // Without text after the fields every digit belongs to a field, and a value
        // wider than its count is taken to be the earliest one that can be; with
        // text after them the fields take their plain count unless that cannot be.
        const qsizetype widest = std::min<qsizetype>(run, spec_.text ? run : f.digits + surplus_);
        for (qsizetype k = 0; k <= widest - f.digits; ++k) {
            const qsizetype width = spec_.text ? f.digits + k : widest - k;
            if ((width > f.digits && s_[q] == u'0') || width > 12) {
                continue;
            }
            double value = 0;
            for (qsizetype d = 0; d < width; ++d) {
                value = value * 10 + (s_[q + d].unicode() - u'0');
            }
            if (negative) {
                value = -value;
            }
            values[i] = f.tenths ? value / 10.0 : value;
            if (search(i + 1, q + width, values)) {
                return true;
            }
        }
        return false;
    }

    QStringView s_;
    const CommandSpec& spec_;
    const Valid& valid_;
    std::array<double, 9> found_{};
    qsizetype end_ = 0;
    qsizetype surplus_ = 0; // digits beyond the plain counts (lines without text)
};

} // namespace

QString PrintFileError::text() const
{
    const QString what = QFileInfo(path).fileName().compare(QStringLiteral("OVL.TMP"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("印刷データファイル %1").arg(path)
        : QStringLiteral("ファイル %1").arg(path);
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::File:
        return file.text();
    case Kind::NoStart:
        return QStringLiteral("%1 の %2 行目：最初の命令が用紙の指定（ST）ではありません。").arg(what).arg(line);
    case Kind::UnknownCommand:
        return QStringLiteral("%1 の %2 行目：知らない命令です。（%3）").arg(what).arg(line).arg(lineText);
    case Kind::BadFields:
        return QStringLiteral("%1 の %2 行目：命令の数値が読めません。（%3）").arg(what).arg(line).arg(lineText);
    case Kind::NoEnd:
        return QStringLiteral("%1 は %2 行目で途切れています（終わりの命令 ED がありません）。").arg(what).arg(line);
    }
    return {};
}

PrintFileReader::PrintFileReader(QString path, Grammar grammar)
    : path_(std::move(path)), grammar_(grammar), reader_(path_, kMaxPrintLineBytes)
{
    error_.path = path_;
}

bool PrintFileReader::open()
{
    if (!reader_.open()) {
        error_.kind = PrintFileError::Kind::File;
        error_.file = reader_.error();
        return false;
    }
    return true;
}

std::optional<PrintCommand> PrintFileReader::fail(PrintFileError::Kind kind, int line, const QString& text)
{
    error_.kind = kind;
    error_.line = line;
    error_.lineText = valueExcerpt(text);
    return std::nullopt;
}

std::optional<PrintCommand> PrintFileReader::parseLine(const QString& line, Grammar grammar, double cpi, double lpi,
                                                       bool* unknownCode)
{
    *unknownCode = false;
    const CommandSpec* spec = nullptr;
    if (line.size() >= 2) {
        const char16_t c0 = QChar::toUpper(line[0].unicode());
        const char16_t c1 = QChar::toUpper(line[1].unicode());
        for (const CommandSpec& s : specs()) {
            if (c0 == s.code[0] && c1 == s.code[1] && (!s.formOnly || grammar == Grammar::Form)) {
                spec = &s;
                break;
            }
        }
    }
    if (!spec || (line.size() > 2 && line[2] != u' ')) {
        *unknownCode = true;
        return std::nullopt;
    }
    PrintCommand cmd;
    cmd.op = spec->op;
    if (spec->fields.empty()) {
        return cmd; // PE and ED carry nothing (anything after them is not read)
    }
    QStringView rest = QStringView(line).mid(3);
    if (!spec->text) {
        while (rest.endsWith(u' ')) {
            rest.chop(1);
        }
    }
    const double maxColumns = kLongestSideInch * cpi;
    const double maxLines = kLongestSideInch * lpi;
    auto valid = [&](const std::array<double, 9>& v) {
        switch (spec->op) {
        case PrintOp::CR:
            return v[0] > 0 && v[1] > 0 && v[2] <= 9;
        case PrintOp::TE:
            return std::abs(v[0]) <= maxColumns && std::abs(v[1]) <= maxLines && v[2] >= 0 && v[2] <= 9 && v[3] >= 0
                && v[3] <= 9;
        case PrintOp::HL:
        case PrintOp::VL:
            return v[4] >= 0 && v[4] <= 9;
        case PrintOp::BX:
            return v[5] >= 0 && v[5] <= 9;
        default:
            return true;
        }
    };
    const auto split = FieldSplitter<decltype(valid)>(rest, *spec, valid).run();
    if (!split) {
        return std::nullopt;
    }
    cmd.v = split->first;
    if (spec->text) {
        cmd.text = rest.mid(split->second).toString();
    }
    return cmd;
}

std::optional<PrintCommand> PrintFileReader::next()
{
    if (!error_.ok() || ended_) {
        return std::nullopt;
    }
    while (true) {
        const auto line = reader_.readLine();
        if (!line) {
            if (!reader_.error().ok()) {
                error_.kind = PrintFileError::Kind::File;
                error_.file = reader_.error();
                error_.line = reader_.error().line;
                return std::nullopt;
            }
            ended_ = true;
            if (grammar_ == Grammar::PrintFile) {
                return fail(started_ ? PrintFileError::Kind::NoEnd : PrintFileError::Kind::NoStart,
                            reader_.lineNumber() + (started_ ? 0 : 1), {});
            }
            return std::nullopt;
        }
        if (std::all_of(line->cbegin(), line->cend(), [](QChar c) { return c.isSpace(); })) {
            continue; // an empty line carries nothing
        }
        bool unknown = false;
        auto cmd = parseLine(*line, grammar_, cpi_, lpi_, &unknown);
        const int number = reader_.lineNumber();
        if (grammar_ == Grammar::PrintFile && !started_ && (!cmd || cmd->op != PrintOp::ST) && !unknown) {
            return fail(PrintFileError::Kind::NoStart, number, *line);
        }
        if (unknown) {
            return fail(PrintFileError::Kind::UnknownCommand, number, *line);
        }
        if (!cmd) {
            return fail(PrintFileError::Kind::BadFields, number, *line);
        }
        cmd->line = number;
        started_ = true;
        if (cmd->op == PrintOp::CR) {
            cpi_ = cmd->v[0];
            lpi_ = cmd->v[1];
        }
        if (cmd->op == PrintOp::ED) {
            ended_ = true;
        }
        return cmd;
    }
}

} // namespace vek
