/*
 * Holds the database and its three tables and runs the finance export's reads and writes through
 * them. The finance codes go into the management record inside one transaction. The payment table
 * is opened on a kind's selection for one month, then walked record by record: each row is read
 * into a PaymentRow and added to the work tables until the end, a failing read, or the first
 * record the summing refuses.
 */
#include "finance_data.h"

#include "dao_status.h"
#include "record_store.h"
#include "record_walk.h"
#include "transaction.h"

namespace vek710 {

using vek::Amount;
using vek::DbValue;

vek::ManagementRecord FinanceData::managementRecord() const
{
    return vek::managementRecordOf(kanri_);
}

int FinanceData::storeFinanceCodes(const vek::FinanceCodes& codes)
{
    vek::Transaction tx(db_, kanri_);
    tx.run([&] { return vek::editRecord(kanri_, vek::financeCodeFields(codes)); });
    return tx.commit();
}

std::int64_t FinanceData::openPayments(const OutputKind& kind, std::int64_t month)
{
    // The table is given its database and name on every open, so it needs no setup beforehand.
    sykei_.setTBDatabase(db_.DBDatabase());
    sykei_.setTBNameString(QStringLiteral("SKSYKEI"));
    return sykei_.DAO_TableOpen(selectionCriteria(kind), selectionOrder(), {DbValue::integer(month)});
}

int FinanceData::closePayments()
{
    return sykei_.DAO_TableClose();
}

PaymentRow readPaymentRow(const vek::clsTbAccess& t)
{
    const auto n = [&t](const char* field) { return t.TBRec(QString::fromLatin1(field)).toAmount(); };
    PaymentRow r;
    r.syokcd = n("SYOKCD");
    r.syozok = t.TBRec(QStringLiteral("SYOZOK")).toText();
    r.syrflg = n("SYRFLG").floorInt();
    r.kyuryo = n("KYURYO");
    r.ktyogk = n("KTYOGK");
    r.styogk = n("STYOGK");
    r.zangyo = n("ZANGYO");
    r.kyujit = n("KYUJIT");
    r.ssikyu = n("SSIKYU");
    r.kenko = n("KENKO");
    r.kosei = n("KOSEI");
    r.koyou = n("KOYOU");
    r.syotok = n("SYOTOK");
    r.kougok = n("KOUGOK");
    r.kimatu = n("KIMATU");
    r.kinben = n("KINBEN");
    return r;
}

SumOutcome FinanceData::sumPayments(FinanceWork& work, const std::function<void()>& beforeEach)
{
    SumOutcome outcome;
    outcome.status = vek::forEachRecord(sykei_, [&] {
        if (beforeEach) {
            beforeEach();
        }
        if (auto error = work.add(readPaymentRow(sykei_))) {
            outcome.error = error;
            return vek::WalkStep::Stop;
        }
        // Only records the work took are counted; the record that stopped the walk is not.
        ++outcome.records;
        return vek::WalkStep::Next;
    });
    return outcome;
}

} // namespace vek710
