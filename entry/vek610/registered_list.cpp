/*
 * Turns payment records into the fixed-pitch lines of the registered data list. listCriteria
 * builds the SQL condition and its parameters, and walkPaymentRecords opens SKSYKEI on that
 * condition in list order and passes each record to a ListBuilder. The builder assembles each
 * line's columns through recordLine. Between add calls the builder keeps the previous staff code
 * and job type, so records must arrive in list order for the grouping to hold. It also caches era
 * texts by month. Each line's item data is its key's index in keys, or -1 for a rule line.
 */
#include "registered_list.h"

#include "dao_status.h"
#include "era_date.h"
#include "full_width.h"
#include "record_walk.h"
#include "staff_code.h"

namespace vek610 {

using vek::Amount;
using vek::DbValue;

namespace {

// The width handed to fullWidthColumn for the name and job name columns; the tests expect eight
// full-width characters.
constexpr int kNameWidth = 8;
const QString kGap = QStringLiteral("  ");

// The columns of a text; the blank column, which most lines carry twice, is made once.
QString column(const QString& text)
{
    // A function-local static, so the blank column is built once, on the first call.
    static const QString blank = vek::fullWidthColumn(QString(), kNameWidth);
    return text.isEmpty() ? blank : vek::fullWidthColumn(text, kNameWidth);
}

} // namespace

// January to March belong to the fiscal year that began the April before. For example, 202703
// gives year 2027, and month 3 < 4 makes it 2026, so the result is 202604. 202610 also gives
// 202604.
int fiscalYearStart(int processingMonth)
{
    int year = processingMonth / 100;
    if (processingMonth % 100 < 4) {
        --year;
    }
    return year * 100 + 4;
}

// Parameters are appended in placeholder order: startMonth first, then the two school bounds when
// a school condition is added. For example, daily alone gives "SKYUYM >= ? AND SYOSYU IN (5,6)"
// with the single parameter startMonth.
vek::RecordKey listCriteria(int startMonth, const ListBoxes& boxes)
{
    vek::RecordKey c;
    c.criteria = QStringLiteral("SKYUYM >= ?");
    c.params << DbValue::integer(startMonth);
    // When both boxes of a group are ticked, or neither is, the group adds no condition.
    if (boxes.monthly != boxes.daily) {
        c.criteria +=
            boxes.daily ? QStringLiteral(" AND SYOSYU IN (5,6)") : QStringLiteral(" AND not(SYOSYU IN (5,6))");
    }
    if (boxes.elementary != boxes.juniorHigh) {
        c.criteria += QStringLiteral(" AND SYOZOK BETWEEN ? AND ?");
        if (boxes.elementary) {
            c.params << DbValue::text(QStringLiteral("E4000")) << DbValue::text(QStringLiteral("E4999"));
        } else {
            c.params << DbValue::text(QStringLiteral("E5000")) << DbValue::text(QStringLiteral("E5999"));
        }
    }
    return c;
}

// Types 1 and 4 share a text, as do 2 and 5; lineDetailText is what tells 4 and 5 apart on a line.
QString payTypeText(int payType)
{
    switch (payType) {
    case 1:
    case 4:
        return QStringLiteral("月例給与　 ");
    case 2:
    case 5:
        return QStringLiteral("期末勤勉　 ");
    case 3:
        return QStringLiteral("差額手当　 ");
    default:
        return {};
    }
}

QString appointmentClassText(int classCode)
{
    switch (classCode) {
    case 1:
        return QStringLiteral("　　　　　");
    case 2:
        return QStringLiteral("同一所属での発令延長分");
    case 3:
        return QStringLiteral("他所属からの発令延長分");
    case 4:
        return QStringLiteral("他所属からの発令延長の延長分");
    case 6:
        return QStringLiteral("再発令");
    case 7:
        return QStringLiteral("再発令の発令延長分");
    case 8:
        return QStringLiteral("他所属からの発令延長（他所属分）");
    default:
        return {};
    }
}

// Only pay type 1 shows its appointment class. Types 4 and 5 show one fixed text whatever the
// class, and any other type leaves the column empty.
QString lineDetailText(int payType, int classCode)
{
    if (payType == 1) {
        return appointmentClassText(classCode);
    }
    if (payType == 4 || payType == 5) {
        return QStringLiteral("追給戻入分");
    }
    return {};
}

QString eraMonthText(int month)
{
    // The month becomes the first day of that month, so 202604 becomes 20260401, before the era
    // routine formats it.
    vek::prfEraDateOnLoadedRows(Amount::fromInt(static_cast<std::int64_t>(month) * 100 + 1));
    return vek::prfEraFormat(QStringLiteral("JYM"), QStringLiteral("DSP"), QStringLiteral("B"));
}

QString ruleLine()
{
    return QString(110, u'-');
}

QString recordLine(const LineParts& p)
{
    // The 11 spaces take the place of gap, staff code and gap on a first line, such as "  1000001
    // ". The blank column takes the place of the name.
    static const QString following = QString(11, u' ') + column(QString());
    QString line;
    line.reserve(64);
    if (p.firstOfStaff) {
        line += kGap + vek::staffCodeText(p.staffCode) + kGap + column(p.name);
    } else {
        line += following;
    }
    line += kGap;
    line += column(p.jobName);
    line += kGap;
    line += p.eraText;
    line += kGap;
    line += payTypeText(p.payType);
    line += lineDetailText(p.payType, p.appointmentClass);
    return line;
}

ListBuilder::ListBuilder(std::array<QString, 10> jobNames, NameOf nameOf, EraTextOf eraTextOf)
    : jobNames_(std::move(jobNames)), nameOf_(std::move(nameOf)), eraTextOf_(std::move(eraTextOf))
{}

void ListBuilder::reserve(std::size_t records)
{
    // Allows one rule line per eight records on top of the record lines, so 80 records reserve 90
    // lines. keys needs only one slot per record.
    const std::size_t lines = records + records / 8;
    list_.lines.reserve(static_cast<qsizetype>(lines));
    list_.itemData.reserve(lines);
    list_.keys.reserve(records);
}

// A new staff code sets firstOfStaff, looks up the name and resets the previous job type to 0, so
// each staff member's first line shows its job name.
void ListBuilder::add(const vek::PaymentKey& key, int jobType)
{
    const std::int64_t staffCode = key.staffCode.floorInt();
    const int month = static_cast<int>(key.yearMonth.floorInt());
    LineParts parts;
    static const QString rule = ruleLine();
    if (staffCode != previousStaff_) {
        // previousStaff_ is still 0 before the first record, so no rule line goes above the first
        // staff member.
        if (previousStaff_ != 0) {
            list_.lines << rule;
            list_.itemData.push_back(-1);
        }
        parts.firstOfStaff = true;
        parts.name = nameOf_(staffCode);
        previousJobType_ = 0;
    }
    previousStaff_ = staffCode;

    // A job type outside 1 to 10 leaves jobName empty, which column turns into blanks. That job
    // type is still stored as the previous one.
    if (jobType != previousJobType_ && jobType >= 1 && jobType <= 10) {
        parts.jobName = jobNames_[static_cast<std::size_t>(jobType - 1)];
    }
    previousJobType_ = jobType;

    // Only the first record of each month calls eraTextOf_; later records reuse the stored text.
    auto era = eraTexts_.constFind(month);
    if (era == eraTexts_.constEnd()) {
        era = eraTexts_.insert(month, eraTextOf_(month));
    }
    parts.staffCode = staffCode;
    parts.eraText = *era;
    parts.payType = key.payType;
    parts.appointmentClass = key.appointClass;

    list_.lines << recordLine(parts);
    // The item data is taken before push_back, so it equals the index the key is about to get.
    list_.itemData.push_back(static_cast<int>(list_.keys.size()));
    list_.keys.push_back(key);
}

int walkPaymentRecords(const vek::clsDbAccess& db, const vek::RecordKey& criteria, ListBuilder& builder)
{
    vek::clsTbAccess sykei;
    sykei.setTBDatabase(db.DBDatabase());
    sykei.setTBNameString(QStringLiteral("SKSYKEI"));
    // Fetched from the first record on: the first list of a session is as
    // quick as the ones after it.
    sykei.setTBReadFields(vek::paymentKeyFields() << QStringLiteral("SYOSYU"));
    const std::int64_t opened = sykei.DAO_TableOpen(criteria.criteria, kListOrder, criteria.params);
    // A negative count from the open is returned unchanged, before the builder sees any record,
    // and the table is not closed.
    if (opened < 0) {
        return static_cast<int>(opened);
    }
    // The opened count sizes the builder's storage; the status returned is forEachRecord's, after
    // the table is closed.
    builder.reserve(static_cast<std::size_t>(opened));
    const int status = vek::forEachRecord(sykei, [&] {
        builder.add(vek::paymentKeyOf(sykei), static_cast<int>(sykei.TBRec(QStringLiteral("SYOSYU")).toInt()));
    });
    sykei.DAO_TableClose();
    return status;
}

int listWidthTwips(int lineCount)
{
    return lineCount > 30 ? 10065 : 9795;
}

} // namespace vek610
