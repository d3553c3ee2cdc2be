#pragma once

// The key of a payment record (SKSYKEI): staff code, payment month, pay type,
// appointment class and department, and the criteria that find the one record
// of a key. Every program that finds, stores or lists payment records by key
// takes them from here.
//
//   const vek::PaymentKey key{staffCode, 1, month, 2, QStringLiteral("E4012")};
//   vek::findRecord(sykei, vek::paymentRecordKey(key));   // record_store.h

#include "amount.h"
#include "db_access.h"
#include "record_store.h"

#include <QString>
#include <QStringList>

namespace vek {

struct PaymentKey {
    Amount staffCode;     // SYOKCD
    int payType = 0;      // KYUSYU, 1 to 5
    Amount yearMonth;     // SKYUYM, yyyymm
    int appointClass = 0; // KYUSEQ; 0 for every pay type but monthly pay (1)
    QString department;   // SYOZOK, "E" + four digits

    bool operator==(const PaymentKey&) const = default;
};

// The find criteria of the five key fields, "?" for each value, in the order
// SYOKCD, KYUSYU, SKYUYM, KYUSEQ, SYOZOK.
QString paymentKeyCriteria();
// The values of a key in the order of the criteria.
DbParams paymentKeyParams(const PaymentKey& key);
// Both, as the record store takes them.
RecordKey paymentRecordKey(const PaymentKey& key);

// The key of the current record of a table object on SKSYKEI (reads only the
// five key fields).
PaymentKey paymentKeyOf(const clsTbAccess& sykei);
// The fields paymentKeyOf reads, for a walk that declares what it reads
// (clsTbAccess::setTBReadFields).
QStringList paymentKeyFields();

} // namespace vek
