/*
 * Reads fields of comma-separated lines without quoting, in two ways: the free functions scan the
 * line up to the n-th comma on each call, while CsvFields splits once and indexes the stored
 * views. Both number fields from 1, and the text getters turn an empty or missing field into one
 * blank.
 */
#include "csv_field.h"

namespace vek {
namespace {

// The n-th field, or nothing when the line has fewer than n fields.
std::optional<QStringView> field(QStringView line, int n)
{
    if (n < 1) {
        return std::nullopt;
    }
    qsizetype start = 0;
    // Skips n-1 commas; e.g. "a,b,c" with n 3: the commas at 1 and 3 leave start at 4, no comma
    // follows, so the field is "c".
    for (int i = 1; i < n; ++i) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0) {
            return std::nullopt;
        }
        start = comma + 1;
    }
    const qsizetype end = line.indexOf(u',', start);
    // A trailing comma gives an empty last field, not nothing: "a," with n 2 yields an empty view.
    return line.mid(start, end < 0 ? line.size() - start : end - start);
}

// An empty field reads as a single blank.
QString blankIfEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

QString prfCsvText(QStringView line, int n)
{
    return blankIfEmpty(prfCsvTextOrEmpty(line, n));
}

QString prfCsvTextOrEmpty(QStringView line, int n)
{
    return field(line, n).value_or(QStringView()).toString();
}

Amount prfCsvCur(QStringView line, int n)
{
    // A missing field parses as the text "0".
    return Amount::parseOrZero(field(line, n).value_or(u"0"));
}

CsvFields::CsvFields(QStringView line) : fields_(line.split(u','))
{}

QString CsvFields::text(int n) const
{
    return blankIfEmpty(textOrEmpty(n));
}

QString CsvFields::textOrEmpty(int n) const
{
    // Numbered as field() numbers them: split gives one view more than there are commas, so "a,"
    // has two fields.
    return n >= 1 && n <= fields_.size() ? fields_[n - 1].toString() : QString();
}

Amount CsvFields::cur(int n) const
{
    return n >= 1 && n <= fields_.size() ? Amount::parseOrZero(fields_[n - 1]) : Amount();
}

} // namespace vek
