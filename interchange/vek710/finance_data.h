#pragma once

// The database objects of the finance export and what it reads and writes
// through them. Every function gives the component's status (or record count);
// the window hands it to the status check.

#include "finance_kinds.h"
#include "finance_work.h"

#include "db_access.h"
#include "management_record.h"

#include <functional>
#include <optional>

namespace vek710 {

// The result of summing the selection.
struct SumOutcome {
    int status = 0;                // a failing read status (not past-the-end), else 0
    std::optional<SumError> error; // the record the summing stopped at
    int records = 0;               // records summed
};

// The database and its tables: the management table on the management record,
// the staff table (nothing is read from it) and the payment table of a run.
class FinanceData {
public:
    // The management record the management table is on.
    vek::ManagementRecord managementRecord() const;
    // Stores the finance accounting codes in the management record in one
    // transaction (ZFHAITO cut or padded to 5 characters, ZFSAI to 6); the first
    // failing status, or 0. Nothing is stored unless every step held.
    int storeFinanceCodes(const vek::FinanceCodes& codes);

    // Opens the payment table on the records of the kind and month, in block
    // and department order: the record count or a failing status.
    std::int64_t openPayments(const OutputKind& kind, std::int64_t month);
    int closePayments();
    // Sums the records of the open payment selection into the work tables, from
    // the first record on. Only past-the-end ends the reading; another failing
    // read status stops it and is given back. beforeEach runs before each record.
    SumOutcome sumPayments(FinanceWork& work, const std::function<void()>& beforeEach = {});

    vek::clsDbAccess& db() { return db_; }
    vek::clsTbAccess& kanri() { return kanri_; }
    vek::clsTbAccess& syoku() { return syoku_; }
    vek::clsTbAccess& sykei() { return sykei_; }

private:
    vek::clsDbAccess db_;
    vek::clsTbAccess kanri_;
    vek::clsTbAccess syoku_;
    vek::clsTbAccess sykei_;
};

// The record's fields that the summing reads.
PaymentRow readPaymentRow(const vek::clsTbAccess& table);

} // namespace vek710
