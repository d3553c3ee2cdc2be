#include "finance_data.h"

#include "dao_status.h"

namespace vek710 {

using vek::Amount;
using vek::DbValue;

namespace {

int firstFailure(std::initializer_list<int> statuses)
{
    for (int s : statuses) {
        if (s < 0) {
            return s;
        }
    }
    return 0;
}

} // namespace

ManagementValues FinanceData::managementValues() const
{
    const auto number = [this](const char* field) { return kanri_.TBRec(QString::fromLatin1(field)).toAmount(); };
    ManagementValues v;
    v.nendo = number("NENDO").floorInt();
    v.syorid = number("SYORID").floorInt();
    v.codes.zfkbn1 = number("ZFKBN1");
    v.codes.zfkbn2 = number("ZFKBN2");
    v.codes.zfkyu = number("ZFKYU");
    v.codes.zfsyo = number("ZFSYO");
    v.codes.zfsag = number("ZFSAG");
    v.codes.zfsya = number("ZFSYA");
    v.codes.zfkoyo = number("ZFKOYO");
    v.codes.zfhaito = kanri_.TBRec(QStringLiteral("ZFHAITO")).toText();
    v.codes.zfsai = kanri_.TBRec(QStringLiteral("ZFSAI")).toText();
    return v;
}

int FinanceData::storeFinanceCodes(const FinanceCodes& codes)
{
    kanri_.setTBWorkspace(db_.DBWorkspace());
    if (const int s = firstFailure({kanri_.DAO_BeginTrans(), kanri_.DAO_Edit()})) {
        return s;
    }
    const auto number = [](Amount a) { return DbValue::number(a); };
    const int set = firstFailure({
        kanri_.setTBRec(QStringLiteral("ZFKBN1"), number(codes.zfkbn1)),
        kanri_.setTBRec(QStringLiteral("ZFKBN2"), number(codes.zfkbn2)),
        kanri_.setTBRec(QStringLiteral("ZFHAITO"), DbValue::text(padCut(codes.zfhaito, 5))),
        kanri_.setTBRec(QStringLiteral("ZFKYU"), number(codes.zfkyu)),
        kanri_.setTBRec(QStringLiteral("ZFSYO"), number(codes.zfsyo)),
        kanri_.setTBRec(QStringLiteral("ZFSAG"), number(codes.zfsag)),
        kanri_.setTBRec(QStringLiteral("ZFSYA"), number(codes.zfsya)),
        kanri_.setTBRec(QStringLiteral("ZFKOYO"), number(codes.zfkoyo)),
        kanri_.setTBRec(QStringLiteral("ZFSAI"), DbValue::text(padCut(codes.zfsai, 6))),
    });
    if (set < 0) {
        return set;
    }
    return firstFailure({kanri_.DAO_Update(), kanri_.DAO_CommitTrans()});
}

std::int64_t FinanceData::openPayments(const OutputKind& kind, std::int64_t month)
{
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
    int status = sykei_.DAO_RecRead(1);
    while (status == 0) {
        if (beforeEach) {
            beforeEach();
        }
        if (auto error = work.add(readPaymentRow(sykei_))) {
            outcome.error = error;
            return outcome;
        }
        ++outcome.records;
        status = sykei_.DAO_RecRead(2);
    }
    if (status != vek::dao::Eof) {
        outcome.status = status;
    }
    return outcome;
}

} // namespace vek710
