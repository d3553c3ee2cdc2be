#pragma once

// The payment data restore: merges the payment backup file SKSYKEI.CSV
// (backup_format.h) into the payment table. Each taken line edits the record of
// its five keys (staff code, pay type, payment month, appointment class,
// department) or adds one; no record is deleted.
//
// The merge reads the file once, inside one transaction: each taken line is
// checked as it is stored, and at the first line that cannot be stored (a
// non-number in a number column, a value the field cannot hold, a line that is
// no code page 932 text, a last line without its line end, which only a file
// cut short has) the whole transaction is rolled back, so the table is as it
// was before. It holds no more than one line at a time.
//
// Each value is read by the rule the save writes by (readBackupValue): the two
// text columns (department, grade) are stored as in the file, a single blank
// when empty; V340 is 0 when empty or no number; MINZEI and KENSHICD are 0 when
// empty; every other number column is null when empty (so that a saved null
// comes back as null). Any other value that is no number, or a number its field
// cannot hold, refuses the file (line, column).

#include "line_fault.h"

#include "amount.h"
#include "cp932_text.h"
#include "db_access.h"

#include <QString>

#include <optional>

namespace vek985 {

// Which side wins for the block number SYRFLG and the aggregated flag FLGOUT of a
// record that exists already (list index of the choice).
enum class Precedence { File = 0, Database = 1, Reset = 2 };

struct RestoreChoice {
    bool onlyProcessingMonth = false;
    vek::Amount processingMonth; // SYORID of the management record
    Precedence precedence = Precedence::File;
};

struct RestoreResult {
    int status = 0;                                   // a failing status of the database component
    vek::TextFileError file;                          // the file could not be read
    std::optional<vek::saverestore::LineFault> fault; // a line that cannot be stored, or a file cut short
    int stored = 0;                                   // lines stored
    bool ok() const { return status >= 0 && file.ok() && !fault; }
    // The reason for a refusal (file or line), for the message.
    QString reason() const;
};

// Merges the taken lines in one transaction on the database's workspace, each
// line checked before it is stored. On any failure (a refused line, a file
// that cannot be read, a failing status) the transaction is rolled back and
// the table stays as it was.
RestoreResult mergeBackupFile(vek::clsDbAccess& db, const QString& path, const RestoreChoice& choice);

// The processing month SYORID of the management record (KEY = 'KANRI'): 0 and
// the month, -8 when there is no management record, another negative status on
// a failure. The table is opened and closed here.
int readProcessingMonth(vek::clsDbAccess& db, vek::Amount* month);

// The caption of the processing-month option for an era name and the era-relative
// date yymmdd of the month's first day: "処理月(令和 6年 4月)のﾃﾞｰﾀのみ復元する".
QString monthOptionCaption(const QString& eraName, vek::Amount eraDate);

} // namespace vek985
