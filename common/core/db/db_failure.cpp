/*
 * Keeps one process-wide record of how the last database write failed. The write and transaction
 * notes clear its engine code, and noteEngineFailure sets it. Readers get it back through
 * lastDbFailure. engineErrorText turns a code into words on its own, without reading the record.
 */
#include "db_failure.h"

#include <sqlite3.h>

namespace vek::db {
namespace {

DbFailure& failure()
{
    // A function-local static built on first use, so every note and every lastDbFailure call share
    // this one record.
    static DbFailure f;
    return f;
}

} // namespace

bool DbFailure::diskFull() const
{
    // The mask keeps the low byte, which is SQLite's primary result code, so an extended code
    // whose primary code is SQLITE_FULL counts as well.
    return (engineCode & 0xff) == SQLITE_FULL;
}

void noteWriteStart(const QString& table)
{
    failure().engineCode = 0;
    failure().table = table;
}

void noteTransactionStep()
{
    failure().engineCode = 0;
}

void noteEngineFailure(int engineCode)
{
    failure().engineCode = engineCode;
}

const DbFailure& lastDbFailure()
{
    return failure();
}

QString engineErrorText(int engineCode, const char* engineMessage)
{
    switch (engineCode & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("データベースは他のプログラムで使用中です。");
    case SQLITE_LOCKED:
        return QStringLiteral("データベースはロックされています。");
    case SQLITE_READONLY:
        return QStringLiteral("データベースは読み取り専用のため書き込めません。");
    case SQLITE_FULL:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case SQLITE_NOTADB:
        return QStringLiteral("ファイルはデータベースではありません。");
    case SQLITE_CORRUPT:
        return QStringLiteral("データベースファイルが壊れています。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("データベースファイルを開けません。");
    default:
        // Codes not listed use the caller's message, or the engine's generic text for the code
        // when no message is given.
        return QString::fromUtf8(engineMessage ? engineMessage : sqlite3_errstr(engineCode));
    }
}

} // namespace vek::db
