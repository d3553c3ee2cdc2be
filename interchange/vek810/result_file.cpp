/*
 * Reads GKSYKEI.csv line by line through a code page 932 reader and checks each line's amount
 * columns against the kinds of their SKSYKEI fields before keeping it. The first bad line stops
 * the read. A reader error then replaces that line's fault, and so does a last line without its
 * line end when nothing else failed. Any fault empties the kept lines, so the caller stores
 * nothing.
 */
#include "result_file.h"

#include "result_columns.h"

#include "cp932_text.h"
#include "csv_field.h"
#include "field_value_check.h"
#include "table_schema.h"

#include <array>

namespace vek810 {
namespace {

constexpr int kColumns = kResultColumnCount;

// The field kind of each column's payment record field, looked up once.
const std::array<vek::db::FieldKind, kColumns>& columnKinds()
{
    // The kinds are built on the first call and kept; column c maps to index c − 1.
    static const auto kinds = [] {
        std::array<vek::db::FieldKind, kColumns> k{};
        for (int c = 0; c < kColumns; ++c) {
            k[c] = vek::layoutFieldKind(vek::TableSchema::kMainFile, QStringLiteral("SKSYKEI"), resultColumns()[c]);
        }
        return k;
    }();
    return kinds;
}

// The first amount column of the line that cannot be stored: its text message.
QString lineFault(const QString& path, int lineNumber, QStringView line)
{
    const vek::CsvFields fields(line);
    // Columns are counted from 1, as isTextColumn and the message text expect; the text columns
    // are skipped.
    for (int c = 1; c <= kColumns; ++c) {
        if (isTextColumn(c)) {
            continue;
        }
        const QString text = fields.textOrEmpty(c);
        const vek::NumberText read = vek::readNumberText(text);
        std::optional<vek::ValueFault> fault = read.fault;
        // Only a text that reads as a number is also checked against its field's kind, so a value
        // too large for the field (a pay type of twenty nines) is refused too.
        if (!fault && read.number) {
            fault = vek::fieldValueFault(columnKinds()[c - 1], vek::DbValue::number(*read.number));
        }
        if (fault) {
            return vek::valueFaultText(*fault, path, lineNumber, c, resultColumns()[c - 1], text);
        }
    }
    // An empty text means the line can be stored.
    return {};
}

} // namespace

ResultFile readResultFile(const QString& path)
{
    ResultFile result;
    // Another system writes the file; it may carry columns after the 74th.
    vek::Cp932LineReader in(path, vek::csvLineBound(2 * kColumns));
    if (in.open()) {
        while (const auto line = in.readLine()) {
            // The loop stops at the first line with a fault, so only that line is reported.
            result.fault = lineFault(path, in.lineNumber(), *line);
            if (!result.fault.isEmpty()) {
                break;
            }
            result.lines << *line;
        }
    }
    vek::TextFileError error = in.error();
    // An unended last line counts as a file cut short only when nothing else failed and a line was
    // read; an empty file, at line number 0, passes with no lines.
    if (error.ok() && result.fault.isEmpty() && in.lineNumber() > 0 && !in.lastLineEnded()) {
        error.kind = vek::TextFileError::Kind::CutShort;
        error.line = in.lineNumber();
    }
    if (!error.ok()) {
        result.fault = error.text();
    }
    // A refused file gives no lines, so a bad third line also drops the two good lines before it.
    if (!result.ok()) {
        result.lines.clear();
    }
    return result;
}

} // namespace vek810
