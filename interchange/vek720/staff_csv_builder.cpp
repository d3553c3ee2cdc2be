#include "staff_csv_builder.h"

#include "dao_status.h"

namespace vek720 {

StaffCsvBuilder::StaffCsvBuilder() = default;
StaffCsvBuilder::~StaffCsvBuilder() = default;

void StaffCsvBuilder::prsMstInit(QList<vek::Message>* failures)
{
    names_ = StaffNames::load(failures);
}

int StaffCsvBuilder::prsDbOpen(const StaffSelection& selection, const QString& order)
{
    count_ = 0;
    db_ = std::make_unique<vek::clsDbAccess>();
    db_->setDBIniNameString(QStringLiteral("VEK.INI"));
    if (const int status = db_->DAO_DBOpen(); status < 0) {
        return status;
    }
    departments_ = std::make_unique<vek::clsTbAccess>();
    departments_->setTBDatabase(db_->DBDatabase());
    departments_->setTBNameString(QStringLiteral("SKSYOZK"));
    if (const std::int64_t opened = departments_->DAO_TableOpen(QString(), QString()); opened < 0) {
        return static_cast<int>(opened);
    }
    staff_ = std::make_unique<vek::clsTbAccess>();
    staff_->setTBDatabase(db_->DBDatabase());
    staff_->setTBNameString(QStringLiteral("SKSYOKU"));
    const std::int64_t count = staff_->DAO_TableOpen(selection.criteria, order, selection.params);
    if (count < 0) {
        return static_cast<int>(count);
    }
    count_ = count;
    return 0;
}

int StaffCsvBuilder::prsDbClose()
{
    int first = 0;
    auto keep = [&first](int status) {
        if (status < 0 && first == 0) {
            first = status;
        }
    };
    if (staff_) {
        keep(staff_->DAO_TableClose());
        staff_.reset();
    }
    if (departments_) {
        keep(departments_->DAO_TableClose());
        departments_.reset();
    }
    if (db_) {
        keep(db_->DAO_DBClose());
        db_.reset();
    }
    return first;
}

QString StaffCsvBuilder::prfTitleLine()
{
    line_ = titleLine(choice_);
    return line_;
}

DepartmentName StaffCsvBuilder::departmentName(const QString& code)
{
    DepartmentName found = vek::findDepartmentName(*departments_, code);
    found.name = shortDepartmentName(found.name);
    return found;
}

int StaffCsvBuilder::prfDataLine()
{
    if (!staff_) {
        return vek::dao::NotInitialised;
    }
    if (const int status = staff_->DAO_RecRead(2); status < 0) {
        return status;
    }
    const ColumnValues values = columnValues([this](const QString& field) { return staff_->TBRec(field); }, names_,
                                             [this](const QString& code) { return departmentName(code); }, dateStyle_);
    if (values.status < 0) {
        return values.status;
    }
    values_ = values.texts;
    line_ = dataLine(values_, choice_);
    return 0;
}

} // namespace vek720
