#include "transaction.h"

namespace vek {

Transaction::Transaction(const clsDbAccess& db, clsTbAccess& table) : table_(table)
{
    table_.setTBWorkspace(db.DBWorkspace());
    open_ = check(table_.DAO_BeginTrans()) >= 0;
}

Transaction::~Transaction()
{
    rollback();
}

int Transaction::check(int status)
{
    if (status < 0 && status_ >= 0) {
        status_ = status;
    }
    return status_;
}

int Transaction::commit()
{
    if (!open_) {
        return status_;
    }
    if (!ok()) {
        rollback();
        return status_;
    }
    if (check(table_.DAO_CommitTrans()) < 0) {
        rollback();
        return status_;
    }
    open_ = false;
    return status_;
}

void Transaction::rollback()
{
    if (open_) {
        open_ = false;
        table_.DAO_RollbackTrans();
    }
}

} // namespace vek
