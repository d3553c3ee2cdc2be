#pragma once

// One transaction on a database's workspace, as an object: it begins once,
// runs the steps given to it while every one holds, and commits only when all
// of them held. It is rolled back otherwise, and also when it goes out of
// scope uncommitted (an early return), so a failed store leaves the file as
// it was:
//
//   vek::Transaction tx(db, table);                    // begins
//   tx.run([&] { return table.DAO_CondDelete({}); });  // skipped after a failure
//   tx.run([&] { return vek::addRecord(table, fields); });
//   return tx.commit();                                // 0, or the first failure
//
// A step gives a status of the database component: 0 or more holds, a
// negative value is a failure.

#include "db_access.h"

#include <utility>

namespace vek {

class Transaction {
public:
    // Begins through the table object on the database's workspace.
    Transaction(const clsDbAccess& db, clsTbAccess& table);
    // Rolls back when neither committed nor rolled back.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // 0 while every step held (the begin included), else the first failing status.
    int status() const { return status_; }
    bool ok() const { return status_ >= 0; }

    // Records a step's status: the first failure sticks. The transaction's status.
    int check(int status);
    // Runs a step only while every step so far held; the transaction's status.
    template <class Step>
    int run(Step&& step)
    {
        if (ok() && open_) {
            check(static_cast<int>(std::forward<Step>(step)()));
        }
        return status_;
    }

    // Commits when every step held, else rolls back. 0, the first failing
    // status, or the commit's failure (then rolled back).
    int commit();
    // Rolls back now; the transaction's status stays as it is.
    void rollback();

private:
    clsTbAccess& table_;
    int status_ = 0;
    bool open_ = false;
};

} // namespace vek
