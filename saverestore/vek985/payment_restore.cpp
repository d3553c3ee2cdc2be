#include "payment_restore.h"

#include "backup_format.h"
#include "backup_value.h"

#include "dao_status.h"
#include "management_record.h"
#include "record_store.h"
#include "transaction.h"

#include <array>

namespace vek985 {

using namespace vek::saverestore;
using vek::Amount;
using vek::clsTbAccess;
using vek::DbParams;
using vek::DbValue;

namespace {

constexpr int kFlgout = 69;
constexpr int kSyrflg = 70;

bool precedenceTakesFile(int column, const RestoreChoice& choice)
{
    return (column != kFlgout && column != kSyrflg) || choice.precedence == Precedence::File;
}

// The find of the record of a line's five keys: a null key matches a null
// field, so that a line restored twice finds the record it stored the first
// time. One text for every line, so that the find is prepared once.
const QString& keyCriteria()
{
    static const QString criteria =
        QStringLiteral("SYOKCD IS ? AND KYUSYU IS ? AND SKYUYM IS ? AND KYUSEQ IS ? AND SYOZOK = ?");
    return criteria;
}
constexpr int kKeyColumns = 5;

// The values of a line, cut at its commas once: column c is entry c - 1, a
// missing value is empty.
using LineFields = std::array<QStringView, kPaymentColumns>;

void splitLine(QStringView line, LineFields* fields)
{
    const QChar* at = line.data();
    const QChar* const end = at + line.size();
    std::size_t n = 0;
    const QChar* start = at;
    for (; at != end && n < fields->size(); ++at) {
        if (*at == kValueSeparator) {
            (*fields)[n++] = QStringView(start, at);
            start = at + 1;
        }
    }
    if (n < fields->size()) {
        (*fields)[n++] = QStringView(start, end);
    }
    for (; n < fields->size(); ++n) {
        (*fields)[n] = {};
    }
}

// The value of column c (1-based) as it is stored, or the column's fault
// (without its place). The flags are not read while the file's do not win.
std::optional<LineFault::Kind> columnValue(int c, QStringView text, const RestoreChoice& choice, DbValue* value)
{
    if (!precedenceTakesFile(c, choice)) {
        *value = DbValue();
        return std::nullopt;
    }
    if (const auto fault = readBackupValue(paymentLayout().columns[static_cast<std::size_t>(c - 1)], text, value)) {
        return faultKind(*fault);
    }
    return std::nullopt;
}

// Stores the lines of one merge: each taken line is checked column by column
// as it is stored (in the one transaction of the merge, which a fault rolls
// back), by a find of its keys prepared once and fields set by position.
class LineStore {
public:
    LineStore(clsTbAccess& tb, const RestoreChoice& choice, const QString& path) : tb_(tb), choice_(choice), path_(path)
    {
        for (int c = 0; c < kPaymentColumns; ++c) {
            field_[static_cast<std::size_t>(c)] = tb.fieldIndex(paymentLayout().fields[c]);
        }
        key_.resize(kKeyColumns);
    }

    // Stores a taken line: 0, a failing status, or the line's fault in *fault.
    int store(const LineFields& fields, int lineNumber, std::optional<LineFault>* fault)
    {
        const auto refuse = [&](LineFault::Kind kind, int c) {
            *fault = LineFault{kind,
                               path_,
                               lineNumber,
                               c,
                               paymentLayout().fields[c - 1],
                               fields[static_cast<std::size_t>(c - 1)].toString(),
                               0};
            return 0;
        };
        // The keys first, checked as every other column, then the find.
        for (int c = 1; c <= kKeyColumns; ++c) {
            DbValue& value = key_[c - 1];
            if (const auto kind = columnValue(c, fields[static_cast<std::size_t>(c - 1)], choice_, &value)) {
                return refuse(*kind, c);
            }
        }
        const int found = tb_.DAO_KeyFind(keyCriteria(), key_);
        if (found < 0 && found != vek::dao::NotFound) {
            return found;
        }
        const bool editing = found == vek::dao::Ok;
        if (const int status = editing ? tb_.DAO_Edit() : tb_.DAO_AddNew(); status < 0) {
            return status;
        }
        DbValue value;
        for (int c = 1; c <= kPaymentColumns; ++c) {
            if (c <= kKeyColumns) {
                value = key_[c - 1];
            } else if (const auto kind = columnValue(c, fields[static_cast<std::size_t>(c - 1)], choice_, &value)) {
                return refuse(*kind, c);
            }
            if (c == kFlgout || c == kSyrflg) {
                if (choice_.precedence == Precedence::Database && editing) {
                    continue;
                }
                if (choice_.precedence != Precedence::File) {
                    value = DbValue::integer(0);
                }
            }
            const int index = field_[static_cast<std::size_t>(c - 1)];
            if (const int status = tb_.setTBRec(index, value); status < 0) {
                // A value the field cannot hold; an unknown field is the table's fault.
                return index < 0 ? status : refuse(LineFault::Kind::DoesNotFit, c);
            }
        }
        return tb_.DAO_Update();
    }

private:
    clsTbAccess& tb_;
    const RestoreChoice& choice_;
    const QString& path_;
    std::array<int, kPaymentColumns> field_{};
    DbParams key_;
};

} // namespace

namespace {

// Whether a line whose third value is `month` is restored.
bool takesMonth(QStringView month, const RestoreChoice& choice)
{
    if (!choice.onlyProcessingMonth) {
        return true;
    }
    const auto value = Amount::parse(month);
    return value && *value == choice.processingMonth;
}

} // namespace

namespace {

// Hands each taken line, cut at its commas, to `take`, which gives 0, a failing
// status, or the line's fault in *fault. Stops at the first fault, read error or
// failing status; a file cut short is a fault too.
template <typename Take>
RestoreResult walkTakenLines(vek::Cp932LineReader& in, const QString& path, const RestoreChoice& choice, Take&& take)
{
    RestoreResult result;
    LineFields fields;
    while (const auto line = in.readLine()) {
        splitLine(*line, &fields);
        if (!takesMonth(fields[2], choice)) {
            continue;
        }
        if (const int status = take(fields, in.lineNumber(), &result.fault); status < 0 || result.fault) {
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

QString RestoreResult::reason() const
{
    if (fault) {
        return fault->text();
    }
    return file.text();
}

RestoreResult mergeBackupFile(vek::clsDbAccess& db, const QString& path, const RestoreChoice& choice)
{
    RestoreResult result;
    clsTbAccess tb;
    tb.setTBDatabase(db.DBDatabase());
    tb.setTBNameString(paymentLayout().table);
    if (const std::int64_t opened = tb.DAO_TableOpen(QString(), QString()); opened < 0) {
        result.status = static_cast<int>(opened);
        return result;
    }
    vek::Cp932LineReader in(path, paymentLayout().maxLineBytes());
    if (!in.open()) {
        result.file = in.error();
        return result;
    }
    // Every return before the commit rolls every line back.
    vek::Transaction tx(db, tb);
    if (!tx.ok()) {
        result.status = tx.status();
        return result;
    }
    LineStore store(tb, choice, path);
    result = walkTakenLines(in, path, choice,
                            [&](const LineFields& fields, int lineNumber, std::optional<LineFault>* fault) {
                                return store.store(fields, lineNumber, fault);
                            });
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
