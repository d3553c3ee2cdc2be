/*
 * Reads the prefecture and municipality source file in full before anything is updated. The first
 * line must match the six titles, and every line whose first column reads as a number needs six
 * columns and prefecture and municipality codes within 16 bits. Each such line becomes table rows.
 * Rows are kept per line in rowsByLine, with an empty list for the header and any other line, so
 * the update can follow progress line by line. Any fault clears the rows and is reported through
 * PrefectureFileError, whose text names the line, column and value.
 */
#include "prefecture_file.h"

#include "amount.h"
#include "csv_field.h"
#include "field_value_check.h"
#include "message.h"
#include "name_table.h"
#include "value_excerpt.h"

#include <limits>

namespace vek998 {
namespace {

// The source file may carry further columns after the six read.
constexpr qsizetype kMaxLineBytes = vek::csvLineBound(64);

// A code field: empty reads as 0 (as the number getter reads it); otherwise a
// whole number of the 16-bit range, as the table's integer fields take it. The
// text itself is checked, since the getter reads a number too large for an
// amount as 0.
std::optional<int> smallCode(const QString& text)
{
    const vek::NumberText read = vek::readNumberText(text);
    if (read.fault) {
        return std::nullopt;
    }
    // An empty field has no number and counts as 0; for example 13 gives 13, 1.5 is refused as not
    // whole and 40000 as above 32767.
    const vek::Amount value = read.number.value_or(vek::Amount());
    if (!value.isWhole()) {
        return std::nullopt;
    }
    const std::int64_t v = value.floorInt();
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

bool readsAsNumber(const QString& text)
{
    // A line holds a municipality only when its code column parses as an Amount; any other line is
    // kept with no rows.
    return vek::Amount::parse(text).has_value();
}

} // namespace

bool isUpdateHeader(QStringView line)
{
    // Only the first six columns are compared, each exactly, so further columns after the titles
    // are allowed.
    for (int n = 1; n <= kPrefectureColumnCount; ++n) {
        if (vek::prfCsvText(line, n) != headerTitles()[n - 1]) {
            return false;
        }
    }
    return true;
}

bool prfHeaderCheck(const QString& path)
{
    vek::Cp932LineReader in(path, kMaxLineBytes);
    if (!in.open()) {
        return false;
    }
    const std::optional<QString> first = in.readLine();
    // Only the first line is read; a file that cannot be opened or has no line fails the check.
    return first && isUpdateHeader(*first);
}

QString notUpdateFileText()
{
    return QStringLiteral("指定されたファイルは一括更新用データではありません。");
}

QString PrefectureFileError::text() const
{
    QString reason;
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NotUpdateFile:
        // This kind returns its single sentence, without the second part the other faults get.
        return notUpdateFileText();
    case Kind::File:
        reason = file.text();
        break;
    case Kind::PrefectureCode:
        reason = QStringLiteral("更新元ファイルの %1 行目、%2 番目の値（都道府県コード）「%3」は取り込めません。")
                     .arg(line)
                     .arg(kPrefectureColumn)
                     .arg(vek::valueExcerpt(value));
        break;
    case Kind::MunicipalityCode:
        reason = QStringLiteral("更新元ファイルの %1 行目、%2 番目の値（市町村コード）「%3」は取り込めません。")
                     .arg(line)
                     .arg(kMunicipalityColumn)
                     .arg(vek::valueExcerpt(value));
        break;
    case Kind::NoMunicipality:
        reason = QStringLiteral("更新元ファイルの %1 行目から後に市町村の行が1行もありません。ファイルが壊れています。")
                     .arg(line);
        break;
    case Kind::CutShort:
        reason = QStringLiteral("更新元ファイルの %1 行目は項目が足りません。ファイルが途中で切れています。").arg(line);
        break;
    }
    // Every other fault text ends with the part saying the data was not updated.
    return vek::twoPartText(reason, QStringLiteral("都道府県・市町村データは更新していません。"));
}

PrefectureFile readPrefectureFile(const QString& path, std::optional<int> homePrefecture)
{
    PrefectureFile out;
    // Each failure clears the rows gathered so far, so a failed read never hands part of a file to
    // the update, and returns a copy of out with the fault set.
    const auto fail = [&out](PrefectureFileError::Kind kind, int line, const QString& value = {}) {
        out.error.kind = kind;
        out.error.line = line;
        out.error.value = value;
        out.rowsByLine.clear();
        return out;
    };
    vek::Cp932LineReader in(path, kMaxLineBytes);
    if (!in.open()) {
        out.error.file = in.error();
        return fail(PrefectureFileError::Kind::File, 0);
    }
    int previous = 0;
    bool anyMunicipality = false;
    while (const std::optional<QString> line = in.readLine()) {
        const int n = in.lineNumber();
        if (n == 1 && !isUpdateHeader(*line)) {
            return fail(PrefectureFileError::Kind::NotUpdateFile, n);
        }
        QList<PrefectureRow> rows;
        if (readsAsNumber(vek::prfCsvText(*line, kCodeColumn))) {
            // Six columns need five commas; for example 1,13,101,x,y has four and is reported as
            // cut short.
            if (line->count(u',') < kPrefectureColumnCount - 1) {
                return fail(PrefectureFileError::Kind::CutShort, n);
            }
            const std::optional<int> kencd = smallCode(vek::prfCsvTextOrEmpty(*line, kPrefectureColumn));
            if (!kencd) {
                return fail(PrefectureFileError::Kind::PrefectureCode, n, vek::prfCsvText(*line, kPrefectureColumn));
            }
            const std::optional<int> shicd = smallCode(vek::prfCsvTextOrEmpty(*line, kMunicipalityColumn));
            if (!shicd) {
                return fail(PrefectureFileError::Kind::MunicipalityCode, n,
                            vek::prfCsvText(*line, kMunicipalityColumn));
            }
            anyMunicipality = true;
            // The display class is 0 for the home prefecture and 1 for every other, and 1 for all
            // when no home prefecture is given.
            const int dspkbn = homePrefecture && *homePrefecture == *kencd ? 0 : 1;
            const QString kennam = vek::trimBlanks(vek::prfCsvText(*line, kPrefectureNameColumn));
            // A prefecture row with municipality code 0 and a blank name is added whenever the
            // code differs from the line before's, so a prefecture whose lines are split apart
            // gets one such row per run of lines.
            if (*kencd != previous) {
                rows.append({*kencd, 0, kennam, QStringLiteral(" "), dspkbn});
                previous = *kencd;
            }
            rows.append(
                {*kencd, *shicd, kennam, vek::trimBlanks(vek::prfCsvText(*line, kMunicipalityNameColumn)), dspkbn});
        }
        // Every line adds exactly one list, so rowsByLine[i] belongs to line i + 1 and lineCount
        // ends as the last line number.
        out.rowsByLine.push_back(std::move(rows));
        out.lineCount = n;
    }
    // A read fault reports the line where it occurred and leaves no rows.
    if (!in.error().ok()) {
        out.error.file = in.error();
        return fail(PrefectureFileError::Kind::File, in.error().line);
    }
    // An empty file has no header and counts as not an update file.
    if (out.lineCount == 0) {
        return fail(PrefectureFileError::Kind::NotUpdateFile, 0);
    }
    // Lines after the header of which none is a municipality are what a damaged
    // medium leaves (a header, then garbage): such a file would empty the table.
    if (!anyMunicipality && out.lineCount > 1) {
        return fail(PrefectureFileError::Kind::NoMunicipality, 2);
    }
    // A file holding the header alone returns here with a single empty row list.
    return out;
}

} // namespace vek998
