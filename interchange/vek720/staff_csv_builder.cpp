/*
 * Runs one export over the staff table. prsDbOpen opens the database under the VEK.INI name, reads
 * every department name into a hash keyed by code and cuts each to its short form, then opens
 * SKSYOKU reading the columns' source fields and keeps the selected count. For each read record,
 * buildCurrent turns it into column texts and a line, using the names, the column choice, the date
 * style and that hash. prsDbClose releases the table before the database.
 */
#include "staff_csv_builder.h"

#include "department_name.h"

namespace vek720 {

StaffCsvBuilder::StaffCsvBuilder() = default;
StaffCsvBuilder::~StaffCsvBuilder() = default;

void StaffCsvBuilder::prsMstInit(QList<vek::Message>* failures)
{
    names_ = StaffNames::load(failures);
}

int StaffCsvBuilder::prsDbOpen(const StaffSelection& selection, const QString& order)
{
    // Reset first so a failed open reports zero records, not the count of an earlier run.
    count_ = 0;
    db_ = std::make_unique<vek::clsDbAccess>();
    db_->setDBIniNameString(QStringLiteral("VEK.INI"));
    if (const int status = db_->DAO_DBOpen(); status < 0) {
        return status;
    }
    // Nine department names on every record: read once for the run.
    departments_.clear();
    if (const int status = vek::readDepartmentNames(*db_, departments_); status < 0) {
        return status;
    }
    // Shortened once for the run, so no record's lookup has to cut the name again.
    for (QString& name : departments_) {
        name = shortDepartmentName(name);
    }
    staff_ = std::make_unique<vek::clsTbAccess>();
    staff_->setTBDatabase(db_->DBDatabase());
    staff_->setTBNameString(QStringLiteral("SKSYOKU"));
    staff_->setTBReadFields(sourceFields());
    const std::int64_t count = staff_->DAO_TableOpen(selection.criteria, order, selection.params);
    // A negative count is the failing status, handed back as an int.
    if (count < 0) {
        return static_cast<int>(count);
    }
    count_ = count;
    return 0;
}

int StaffCsvBuilder::prsDbClose()
{
    int first = 0;
    // Only the first negative status is kept, and closing goes on after a failure. If the table
    // close gives -3 and the database close gives -5, the result is -3.
    auto keep = [&first](int status) {
        if (status < 0 && first == 0) {
            first = status;
        }
    };
    if (staff_) {
        keep(staff_->DAO_TableClose());
        staff_.reset();
    }
    departments_ = {};
    if (db_) {
        keep(db_->DAO_DBClose());
        db_.reset();
    }
    return first;
}

QString StaffCsvBuilder::prfTitleLine()
{
    // Kept in line_, so line() returns the header until the next record is built.
    line_ = titleLine(choice_);
    return line_;
}

void StaffCsvBuilder::buildCurrent()
{
    const vek::clsTbAccess& staff = *staff_;
    const ColumnValues values =
        columnValues([&staff](const QString& field) { return staff.TBRec(field); }, names_,
                     [this](const QString& code) {
                         // A code missing from the hash gives a default DepartmentName; this
                         // lookup never reads the database.
                         const auto found = departments_.constFind(code);
                         return found == departments_.constEnd() ? DepartmentName{} : DepartmentName{*found, 0, true};
                     },
                     dateStyle_);
    values_ = values.texts;
    line_ = dataLine(values_, choice_);
}

int StaffCsvBuilder::prfDataLine()
{
    if (!staff_) {
        return vek::dao::NotInitialised;
    }
    if (const int status = staff_->DAO_RecRead(2); status < 0) {
        return status;
    }
    buildCurrent();
    return 0;
}

} // namespace vek720
