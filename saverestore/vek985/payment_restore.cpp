#include "payment_restore.h"

#include "backup_format.h"

#include "csv_field.h"
#include "dao_status.h"
#include "management_record.h"
#include "record_store.h"
#include "transaction.h"

#include <functional>

namespace vek985 {

using namespace vek::saverestore;
using vek::Amount;
using vek::clsTbAccess;
using vek::DbParams;
using vek::DbValue;

namespace {

constexpr int kDepartment = 5;
constexpr int kGrade = 7;
constexpr int kFlgout = 69;
constexpr int kSyrflg = 70;
constexpr int kV340 = 72;
constexpr int kMinzei = 76;
constexpr int kKenshicd = 77;

// How the component converts each column's value, looked up once.
const std::array<vek::db::FieldKind, kPaymentColumns>& columnKinds()
{
    static const auto kinds = [] {
        std::array<vek::db::FieldKind, kPaymentColumns> k{};
        for (int c = 0; c < kPaymentColumns; ++c) {
            k[c] = fieldKind(kPaymentTable, paymentColumns()[c]);
        }
        return k;
    }();
    return kinds;
}

bool precedenceTakesFile(int column, const RestoreChoice& choice)
{
    return (column != kFlgout && column != kSyrflg) || choice.precedence == Precedence::File;
}

// The criteria of the five keys: a null key matches a null field, so that a
// line restored twice finds the record it stored the first time.
QString findCriteria(const LineValues& v, DbParams* params)
{
    static const QStringList numberKeys = {QStringLiteral("SYOKCD"), QStringLiteral("KYUSYU"),
                                           QStringLiteral("SKYUYM"), QStringLiteral("KYUSEQ")};
    QStringList parts;
    for (int i = 0; i < numberKeys.size(); ++i) {
        if (v[i].isNull()) {
            parts << numberKeys[i] + QStringLiteral(" IS NULL");
        } else {
            parts << numberKeys[i] + QStringLiteral(" = ?");
            *params << v[i];
        }
    }
    parts << QStringLiteral("SYOZOK = ?");
    *params << v[kDepartment - 1];
    return parts.join(QStringLiteral(" AND "));
}

// Stores one checked line: edits the record of its keys or adds one.
int storeLine(clsTbAccess& tb, const LineValues& values, const RestoreChoice& choice)
{
    vek::RecordKey key;
    key.criteria = findCriteria(values, &key.params);
    vek::RecordWrite started = vek::RecordWrite::Add;
    if (const int status = vek::startEditOrAdd(tb, key, &started); status < 0) {
        return status;
    }
    const bool editing = started == vek::RecordWrite::Edit;
    const QStringList& columns = paymentColumns();
    vek::RecordFields fields;
    fields.reserve(kPaymentColumns);
    for (int c = 1; c <= kPaymentColumns; ++c) {
        DbValue value = values[c - 1];
        if (c == kFlgout || c == kSyrflg) {
            if (choice.precedence == Precedence::Database && editing) {
                continue;
            }
            if (choice.precedence != Precedence::File) {
                value = DbValue::integer(0);
            }
        }
        fields.append({columns[c - 1], value});
    }
    if (const int status = vek::setFields(tb, fields); status < 0) {
        return status;
    }
    return tb.DAO_Update();
}

} // namespace

bool takesLine(QStringView line, const RestoreChoice& choice)
{
    if (!choice.onlyProcessingMonth) {
        return true;
    }
    const auto month = Amount::parse(vek::prfCsvText(line, 3));
    return month && *month == choice.processingMonth;
}

std::variant<LineValues, LineFault> checkLine(QStringView line, const RestoreChoice& choice, const QString& path,
                                              int lineNumber)
{
    LineValues values;
    const QStringList& columns = paymentColumns();
    const vek::CsvFields fields(line);
    for (int c = 1; c <= kPaymentColumns; ++c) {
        const QString text = fields.text(c);
        DbValue value;
        if (c == kDepartment || c == kGrade) {
            value = DbValue::text(text);
        } else if (c == kV340 || c == kMinzei || c == kKenshicd || precedenceTakesFile(c, choice)) {
            // The getters read a number too large for an amount as 0: check the
            // text itself. The update marker V340 alone takes a text that is no
            // number as 0; MINZEI and KENSHICD take an empty value as 0.
            const vek::NumberText read = vek::readNumberText(text);
            if (read.fault && !(c == kV340 && *read.fault == vek::ValueFault::NotANumber)) {
                return LineFault{faultKind(*read.fault), path, lineNumber, c, columns[c - 1], text, 0};
            }
            if (read.number) {
                value = DbValue::number(*read.number);
            } else if (c == kV340 || c == kMinzei || c == kKenshicd) {
                value = DbValue::number(Amount());
            }
        }
        if (const auto fault = checkFits(columnKinds()[c - 1], value)) {
            return LineFault{*fault, path, lineNumber, c, columns[c - 1], text, 0};
        }
        values[c - 1] = value;
    }
    return values;
}

QString RestoreResult::reason() const
{
    if (fault) {
        return fault->text();
    }
    return file.text();
}

namespace {

// Reads the file and hands each taken line, checked, to store (which gives 0 or a
// failing status). Stops at the first fault, read error or failing status; a
// file cut short is a fault too.
RestoreResult walkTakenLines(const QString& path, const RestoreChoice& choice,
                             const std::function<int(const LineValues&)>& store)
{
    RestoreResult result;
    vek::Cp932LineReader in(path, vek::csvLineBound(kPaymentColumns));
    if (!in.open()) {
        result.file = in.error();
        return result;
    }
    while (const auto line = in.readLine()) {
        if (!takesLine(*line, choice)) {
            continue;
        }
        auto checked = checkLine(*line, choice, path, in.lineNumber());
        if (auto* fault = std::get_if<LineFault>(&checked)) {
            result.fault = *fault;
            return result;
        }
        if (const int status = store(std::get<LineValues>(checked)); status < 0) {
            result.status = status;
            return result;
        }
        ++result.stored;
    }
    result.file = in.error();
    if (result.file.ok()) {
        result.fault = cutShortFault(path, in.lineNumber());
    }
    return result;
}

} // namespace

RestoreResult checkBackupFile(const QString& path, const RestoreChoice& choice)
{
    RestoreResult result = walkTakenLines(path, choice, [](const LineValues&) { return 0; });
    result.stored = 0;
    return result;
}

RestoreResult mergeBackupFile(vek::clsDbAccess& db, const QString& path, const RestoreChoice& choice)
{
    RestoreResult result;
    clsTbAccess tb;
    tb.setTBDatabase(db.DBDatabase());
    tb.setTBNameString(kPaymentTable);
    if (const std::int64_t opened = tb.DAO_TableOpen(QString(), QString()); opened < 0) {
        result.status = static_cast<int>(opened);
        return result;
    }
    vek::Transaction tx(db, tb);
    if (!tx.ok()) {
        result.status = tx.status();
        return result;
    }
    // A fault here means the file changed since it was checked; leaving
    // without the commit rolls every line back.
    result = walkTakenLines(path, choice, [&](const LineValues& values) { return storeLine(tb, values, choice); });
    if (!result.ok()) {
        return result;
    }
    tx.run([&] { return tb.DAO_TableClose(); });
    result.status = tx.commit();
    return result;
}

int readProcessingMonth(vek::clsDbAccess& db, Amount* month)
{
    const vek::RecordKey key = vek::managementKey();
    clsTbAccess kanri;
    kanri.setTBDatabase(db.DBDatabase());
    kanri.setTBNameString(QStringLiteral("SKKANRI"));
    if (const std::int64_t opened = kanri.DAO_TableOpen(key.criteria, QString(), key.params); opened < 0) {
        return static_cast<int>(opened);
    }
    const int found = vek::findRecord(kanri, key);
    if (found == vek::dao::Ok) {
        *month = vek::managementRecordOf(kanri).processingMonth;
    }
    kanri.DAO_TableClose();
    return found;
}

QString monthOptionCaption(const QString& eraName, Amount eraDate)
{
    const std::int64_t ym = eraDate.floorInt() / 100;
    const auto twoWide = [](std::int64_t n) { return QString::number(n).rightJustified(2, u' '); };
    return QStringLiteral("処理月(") + eraName.trimmed() + twoWide(ym / 100) + QStringLiteral("年") + twoWide(ym % 100)
        + QStringLiteral("月)のﾃﾞｰﾀのみ復元する");
}

} // namespace vek985
