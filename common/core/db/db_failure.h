#pragma once

// Why the last write of the database component failed, as far as the engine
// said: the status message names a full disk in words (and the table written)
// where the status code alone would only say that an update failed.

#include <QString>

namespace vek::db {

struct DbFailure {
    int engineCode = 0; // the engine's (extended) result code; 0 when the last write did not fail in the engine
    QString table;      // the table the last write went to ("" when unknown)
    bool diskFull() const;
};

// A write to the table starts: forgets an earlier failure.
void noteWriteStart(const QString& table);
// A transaction starts or ends: forgets an earlier failure, keeps the table.
void noteTransactionStep();
// A statement failed in the engine.
void noteEngineFailure(int engineCode);
// The failure of the last write of this process.
const DbFailure& lastDbFailure();

// The engine's description of an error code: in Japanese where the code is one
// the clerk can act on (a full disk, a file in use or read-only, a damaged
// file), else the engine's own text (engineMessage when given).
QString engineErrorText(int engineCode, const char* engineMessage = nullptr);

} // namespace vek::db
