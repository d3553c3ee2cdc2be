#pragma once

// The two backup files of the payment data save, which the payment restore reads
// back: SKSYKEI.CSV (one line of 77 values per payment record) and SKBLOCK.CSV
// (one line of 180 values per block record). Both are code page 932 text with
// CR LF, values separated by single commas, no quoting and no header line.

#include "db_access.h"
#include "db_field.h"

#include <QString>
#include <QStringList>

namespace vek::saverestore {

inline const QString kPaymentFile = QStringLiteral("SKSYKEI.CSV");
inline const QString kBlockFile = QStringLiteral("SKBLOCK.CSV");
inline const QString kPaymentTable = QStringLiteral("SKSYKEI");
inline const QString kBlockTable = QStringLiteral("SKBLOCK");

inline constexpr int kPaymentColumns = 77;
inline constexpr int kBlockColumns = 180;

// The payment fields in the column order of SKSYKEI.CSV: column n is entry n - 1.
// The old tax-rate field ZEIRIT is not saved.
const QStringList& paymentColumns();
// The block fields in the column order of SKBLOCK.CSV: for each block 01 to 45
// SSYOZK_nn, ESYOZK_nn, CNT_nn, KYUSYU_nn. The record key is not saved.
const QStringList& blockColumns();

// The text of a field value in a backup file: "" for null; a number in plain
// decimals ("-1200", "0.0525", "12.5", "0"); a text as stored.
QString backupValueText(const DbValue& value);

// A text that would not come back as one value of a comma-separated line.
bool breaksCsvValue(const QString& text);

// How the database component converts a value for a field of the current layout
// of VEK.DAT (a number for a field it does not know).
db::FieldKind fieldKind(const QString& table, const QString& field);

} // namespace vek::saverestore
