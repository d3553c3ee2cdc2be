#include "payment_restore.h"

#include "backup_format.h"

#include "csv_field.h"
#include "dao_status.h"
#include "management_record.h"
#include "record_store.h"

#include <QFile>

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
    DbParams params;
    const QString criteria = findCriteria(values, &params);
    const int found = tb.DAO_RecFind(1, criteria, params);
    if (found != vek::dao::Ok && found != vek::dao::NotFound) {
        return found;
    }
    const bool editing = found == vek::dao::Ok;
    if (const int status = editing ? tb.DAO_Edit() : tb.DAO_AddNew(); status < 0) {
        return status;
    }
    const QStringList& columns = paymentColumns();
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
        if (const int status = tb.setTBRec(columns[c - 1], value); status < 0) {
            return status;
        }
    }
    return tb.DAO_Update();
}

// Whether the file's last line lacks its line end: the save ends every line
// with one, so such a file was cut short.
bool endsInsideALine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)) {
        return false;
    }
    char last = 0;
    return file.getChar(&last) && last != '\n' && last != '\r';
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
        } else if (c == kV340) {
            value = DbValue::number(Amount::parseOrZero(text));
        } else if (c == kMinzei || c == kKenshicd) {
            value = DbValue::number(fields.cur(c));
        } else if (precedenceTakesFile(c, choice)) {
            const auto number = numberOrNull(text);
            if (!number) {
                return LineFault{LineFault::Kind::NotANumber, path, lineNumber, c, columns[c - 1], text, 0};
            }
            value = *number;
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
    if (cutAtLine > 0) {
        return QStringLiteral("ファイル %1 は %2 行目の途中で終わっています。途中で切れたファイルです。").arg(file.path).arg(cutAtLine);
    }
    return file.text();
}

RestoreResult checkBackupFile(const QString& path, const RestoreChoice& choice)
{
    RestoreResult result;
    result.file.path = path;
    vek::Cp932LineReader in(path);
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
    }
    result.file = in.error();
    if (result.file.ok() && endsInsideALine(path)) {
        result.cutAtLine = in.lineNumber();
    }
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
    vek::Cp932LineReader in(path);
    if (!in.open()) {
        result.file = in.error();
        return result;
    }
    tb.setTBWorkspace(db.DBWorkspace());
    if (const int status = tb.DAO_BeginTrans(); status < 0) {
        result.status = status;
        return result;
    }
    while (const auto line = in.readLine()) {
        if (!takesLine(*line, choice)) {
            continue;
        }
        auto checked = checkLine(*line, choice, path, in.lineNumber());
        if (auto* fault = std::get_if<LineFault>(&checked)) {
            result.fault = *fault; // the file changed since it was checked
            return result;
        }
        if (const int status = storeLine(tb, std::get<LineValues>(checked), choice); status < 0) {
            result.status = status;
            return result;
        }
        ++result.stored;
    }
    result.file = in.error();
    if (!result.file.ok()) {
        return result;
    }
    if (const int status = tb.DAO_TableClose(); status < 0) {
        result.status = status;
        return result;
    }
    if (const int status = tb.DAO_CommitTrans(); status < 0) {
        result.status = status;
    }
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
        *month = kanri.TBRec(QStringLiteral("SYORID")).toAmount();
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
