#pragma once

// The builder of the staff master text file for one export run: it opens the
// main database and the staff and department tables, counts the selected staff
// records, and turns each into its column texts and its line. Nothing is
// written to the database. Errors are statuses of the database component,
// handed back for the window's status check.
//
//   StaffCsvBuilder b;                    // names and titles: prsMstInit
//   b.prsDbOpen(selection, order);        // status; then prfRecCount()
//   b.choice().prsOutFlgSet(entry, on);   b.prsDateKbnSet(style);
//   file << b.prfTitleLine();
//   status = b.prsDataLines([&] { file << b.line(); });   // every selected record
//   b.prsDbClose();
// (prfDataLine reads and builds one record at a time, for a caller that counts.)

#include "staff_columns.h"
#include "staff_selection.h"
#include "staff_texts.h"

#include "dao_status.h"
#include "db_access.h"
#include "record_walk.h"

#include <QHash>

#include <cstdint>
#include <memory>

namespace vek720 {

class StaffCsvBuilder {
public:
    StaffCsvBuilder();
    ~StaffCsvBuilder();

    // Loads the job type, finance office and appointment reason names; the
    // failures of the name loader are added to failures.
    void prsMstInit(QList<vek::Message>* failures);
    const StaffNames& names() const { return names_; }
    // The job type name of the code (1 to 10), blank-padded as loaded.
    QString prfSyokuName(std::int64_t code) const { return names_.jobTypeName(code); }

    ColumnChoice& choice() { return choice_; }
    const ColumnChoice& choice() const { return choice_; }
    void prsOutFlgSet(int entry, bool flag) { choice_.prsOutFlgSet(entry, flag); }
    // The date style, 1 to 4. Styles 3 and 4 use the era rows loaded last.
    void prsDateKbnSet(int style) { dateStyle_ = style; }
    int dateStyle() const { return dateStyle_; }

    // Opens the main database ("VEK.INI"), reads every department's name once
    // for the run and opens the staff table with the selection and order; 0, or
    // the first failing status (what was opened stays open until prsDbClose).
    int prsDbOpen(const StaffSelection& selection, const QString& order);
    // The number of selected staff records.
    std::int64_t prfRecCount() const { return count_; }
    // Closes the staff table and the database, in that order, and drops the
    // department names; 0 or the first failing status.
    int prsDbClose();
    bool isOpen() const { return db_ != nullptr; }

    // The header line of the chosen columns.
    QString prfTitleLine();
    // Reads the next staff record, fills its 89 column texts and builds its
    // line; 0, or the failing status (past the end included).
    int prfDataLine();
    // Walks every selected record from the first on: fills its column texts,
    // builds its line and calls fn, which returns void or vek::WalkStep::Stop to
    // end the walk early. 0, or the failing read status.
    template <class Fn>
    int prsDataLines(Fn&& fn)
    {
        if (!staff_) {
            return vek::dao::NotInitialised;
        }
        return vek::forEachRecord(*staff_, [&] {
            buildCurrent();
            return vek::detail::callWalkStep(fn);
        });
    }

    // The line built last, and the column texts of the record read last.
    const QString& line() const { return line_; }
    const std::array<QString, kColumnCount>& values() const { return values_; }

private:
    // Fills the column texts and the line of the current staff record.
    void buildCurrent();

    StaffNames names_;
    ColumnChoice choice_;
    int dateStyle_ = 1;
    std::int64_t count_ = 0;
    QString line_;
    std::array<QString, kColumnCount> values_;
    std::unique_ptr<vek::clsDbAccess> db_;
    QHash<QString, QString> departments_; // the short name by code, for this run
    std::unique_ptr<vek::clsTbAccess> staff_;
};

} // namespace vek720
