/*
 * Turns one staff record into the 89 column texts and into the header and data lines. columnValues
 * reads each column's source field through the handed-in reader and picks a text by the column's
 * form. Names by number come from StaffNames, department names from the handed-in lookup, dates
 * from dateText, and code texts from the small code helpers. Each text loses the blanks at both
 * ends, and titleLine and dataLine join the chosen columns with commas.
 */
#include "staff_texts.h"

#include "era_date.h"
#include "name_table.h"
#include "num_edit.h"
#include "staff_code.h"

namespace vek720 {

using vek::Amount;

namespace {

template <std::size_t N>
QString nameOf(const std::array<QString, N>& names, std::int64_t code)
{
    // Codes are 1-based: code 1 is slot 0. Zero, negatives and codes past N give an empty text.
    return code >= 1 && code <= static_cast<std::int64_t>(N) ? names[static_cast<std::size_t>(code - 1)] : QString();
}

// Loads one kind of the name table and copies its first N slots into names; the
// message of a failing load goes to failures.
template <std::size_t N>
void loadKind(std::int16_t kind, std::array<QString, N>& names, QList<vek::Message>* failures)
{
    // The copy below runs whether or not the load failed, taking whatever the name table holds
    // afterwards.
    if (std::optional<vek::Message> failure = vek::prsNameLoad(kind)) {
        if (failures) {
            failures->append(*failure);
        }
    }
    const vek::NameTableState& table = vek::nameTable();
    for (std::size_t i = 0; i < N; ++i) {
        names[i] = table.gNameTbl[i];
    }
}

// 4 gives "04".
QString twoDigits(std::int64_t value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// 4 gives " 4", the padded form of style 1's month and day.
QString blankPadded(std::int64_t value)
{
    return QString::number(value).rightJustified(2, u' ');
}

// The text of a coded value: the listed text of its code, else the text of every other value.
QString codeText(Amount code, std::initializer_list<std::pair<int, const char16_t*>> texts, const char16_t* other)
{
    // The first listed code equal to the value wins. A value such as 0.5 matches no whole code and
    // takes the other text.
    for (const auto& [value, text] : texts) {
        if (code == Amount::fromInt(value)) {
            return QString::fromUtf16(text);
        }
    }
    return QString::fromUtf16(other);
}

} // namespace

QString StaffNames::jobTypeName(std::int64_t code) const
{
    return nameOf(jobTypes, code);
}

QString StaffNames::officeName(std::int64_t code) const
{
    return nameOf(offices, code);
}

QString StaffNames::reasonName(std::int64_t code) const
{
    return nameOf(reasons, code);
}

StaffNames StaffNames::load(QList<vek::Message>* failures)
{
    StaffNames names;
    loadKind(1, names.jobTypes, failures);
    loadKind(2, names.offices, failures);
    loadKind(3, names.reasons, failures);
    return names;
}

QString dateText(Amount date, int style)
{
    const std::int64_t d = date.floorInt();
    // Both the raw value and its floor must be positive; 0 and negatives give an empty text.
    if (date.raw() <= 0 || d <= 0) {
        return {};
    }
    // The digits of the number, whatever the calendar says of them.
    const std::int64_t year = d / 10000;
    const std::int64_t month = d / 100 % 100;
    const std::int64_t day = d % 100;
    const QString yyyy = QString::number(year).rightJustified(4, u'0');
    switch (style) {
    case 1:
        return yyyy + QStringLiteral("年") + blankPadded(month) + QStringLiteral("月") + blankPadded(day)
            + QStringLiteral("日");
    case 2:
        return yyyy + u'/' + twoDigits(month) + u'/' + twoDigits(day);
    case 3:
        // The result is discarded. prfEraFormat gets no date of its own, so it works from what
        // this call leaves behind.
        vek::prfEraDateOnLoadedRows(Amount::fromInt(d));
        return vek::prfEraFormat(QStringLiteral("JYMD"), QStringLiteral("DSP"), QString());
    case 4: {
        const Amount eraDate = vek::prfEraDateOnLoadedRows(Amount::fromInt(d));
        // The first two of the six masked digits are written before the month and day, which still
        // come from the stored number.
        const QString six = vek::formatByMask(eraDate, QStringLiteral("000000"));
        return vek::trimBlanks(vek::nameTable().gWarekiKB) + six.left(2) + u'/' + twoDigits(month) + u'/'
            + twoDigits(day);
    }
    default:
        return {};
    }
}

QString dateStyleItem(int style, Amount today)
{
    return QString::number(style) + u':' + dateText(today, style);
}

QString numberText(Amount value)
{
    return value.toString();
}

QString insuranceNumberText(Amount number)
{
    return vek::formatByMask(number, QStringLiteral("00000"));
}

QString sexText(Amount code)
{
    return codeText(code, {{1, u"男性"}, {2, u"女性"}}, u"？");
}

QString entryStateText(Amount code)
{
    return codeText(code, {{0, u"無し"}, {1, u"取得"}}, u"済み");
}

QString exitStateText(Amount code)
{
    return codeText(code, {{0, u"無し"}, {1, u"喪失"}}, u"済み");
}

QString careText(Amount code)
{
    return codeText(code, {{0, u"無し"}, {1, u"有り"}}, u"？");
}

QString adjustmentText(Amount code)
{
    return codeText(code, {{0, u"無し"}, {2, u"有り"}}, u"？");
}

QString shortDepartmentName(const QString& storedName)
{
    return storedName.left(5);
}

ColumnValues columnValues(const FieldReader& record, const StaffNames& names, const DepartmentLookup& department,
                          int dateStyle)
{
    ColumnValues out;
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& col = column(c);
        const vek::DbValue value = record(col.field);
        const Amount number = value.toAmount();
        QString text;
        switch (col.form) {
        case ColumnForm::StaffCode:
            text = vek::staffCodeText(number.floorInt());
            break;
        case ColumnForm::AsStored:
            text = value.toText();
            break;
        case ColumnForm::Number:
            text = numberText(number);
            break;
        case ColumnForm::OfficeName:
            // A fractional number becomes 0, which gives an empty name.
            text = names.officeName(number.isWhole() ? number.floorInt() : 0);
            break;
        case ColumnForm::ReasonName:
            text = names.reasonName(number.isWhole() ? number.floorInt() : 0);
            break;
        case ColumnForm::DepartmentName: {
            const DepartmentName found = department(value.toText());
            // A failing lookup ends the record at once: its status is returned, and the later
            // columns stay empty.
            if (found.status < 0) {
                out.status = found.status;
                return out;
            }
            text = found.name;
            break;
        }
        case ColumnForm::Date:
            text = dateText(number, dateStyle);
            break;
        case ColumnForm::Sex:
            text = sexText(number);
            break;
        case ColumnForm::InsuranceNo:
            text = insuranceNumberText(number);
            break;
        case ColumnForm::EntryState:
            text = entryStateText(number);
            break;
        case ColumnForm::ExitState:
            text = exitStateText(number);
            break;
        case ColumnForm::Care:
            text = careText(number);
            break;
        case ColumnForm::Adjustment:
            text = adjustmentText(number);
            break;
        }
        // Only outer blanks go. A name padded to 30 characters ends up trimmed, while the inner
        // blanks of a style 1 date stay.
        out.texts[static_cast<std::size_t>(c)] = vek::trimBlanks(text);
    }
    return out;
}

QString titleLine(const ColumnChoice& choice)
{
    QStringList titles;
    // chosen() is in column order, so the titles line up with the texts of dataLine.
    for (int c : choice.chosen()) {
        titles << column(c).title;
    }
    return titles.join(u',');
}

QString dataLine(const std::array<QString, kColumnCount>& texts, const ColumnChoice& choice)
{
    // The first pass counts each chosen text plus one for its comma, one more than needed, so the
    // line is reserved once.
    qsizetype size = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        if (choice.isChosen(c)) {
            size += texts[static_cast<std::size_t>(c)].size() + 1;
        }
    }
    QString line;
    line.reserve(size);
    bool first = true;
    for (int c = 0; c < kColumnCount; ++c) {
        if (choice.isChosen(c)) {
            // A comma goes before every chosen text but the first. With no chosen columns, the
            // line is empty.
            if (!first) {
                line += u',';
            }
            line += texts[static_cast<std::size_t>(c)];
            first = false;
        }
    }
    return line;
}

} // namespace vek720
