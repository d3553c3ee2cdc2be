#pragma once

// The content of the sample data set, independent of where it is written:
// every record as an ordered list of fields. The database writer and the
// medium files take the same records, so both always agree.

#include "sample_data.h"

#include "amount.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace vek::sample {

struct Field {
    QString name;
    bool isText = false;
    Amount number;
    QString text;
};

class Record {
public:
    void num(const char* name, Amount value) { fields_.append({QString::fromLatin1(name), false, value, {}}); }
    void num(const char* name, qint64 value) { num(name, Amount::fromInt(value)); }
    void num(const QString& name, qint64 value) { fields_.append({name, false, Amount::fromInt(value), {}}); }
    void txt(const char* name, const QString& value) { fields_.append({QString::fromLatin1(name), true, {}, value}); }
    void txt(const QString& name, const QString& value) { fields_.append({name, true, {}, value}); }
    const QList<Field>& fields() const { return fields_; }
    // The field of that name (without regard to case, as the database compares
    // field names), or null.
    const Field* field(const QString& name) const;
    Amount amount(const QString& name) const;

private:
    QList<Field> fields_;
};

// One appointment slot of a staff member.
struct Appointment {
    int reason = 0; // 1-8
    int from = 0;   // yyyymmdd
    int to = 0;
    QString department;
    int appointClass = 1; // KYUSEQ of the monthly pay in this slot
};

struct Staff {
    int index = 0;
    int code = 0;
    int jobType = 1;
    QString department; // the current department
    int office = 1;
    QString kanji;
    QString kana;
    int sex = 1;
    int birth = 0;
    QString grade;
    int step = 1;
    int standardPay = 0; // thousand yen
    int socialEntry = 0, socialExit = 0, socialFrom = 0, socialTo = 0, socialLoss = 0;
    int employEntry = 0, employExit = 0, employFrom = 0, employTo = 0, employLoss = 0;
    int care = 0;
    QList<Appointment> appointments;
    int adjustment = 0;
    int municipality = 0;              // KENSHICD
    std::array<int, 13> residentTax{}; // by calendar month 1-12
    int display = 0;
    // Pay elements of a normal month.
    int salary = 0, teacherAdjust = 0, teacherSpecial = 0, dependants = 0, dependantsAllowance = 0;
    int housing = 0, commuteFree = 0, commuteTaxed = 0, remote = 0, days = 0;
    bool dayRate() const { return jobType == 5 || jobType == 6; }
    bool socialInsured() const { return socialEntry != 0 && socialExit < 2; }
    bool employInsured() const { return employEntry != 0 && employExit < 2; }
};

struct Department {
    QString code;
    QString name;
    int office = 1;
};

struct Municipality {
    int prefecture = 0;
    int code = 0; // municipality code within the prefecture
    QString prefectureName;
    QString name;
};

class SampleModel {
public:
    explicit SampleModel(const SampleOptions& options);

    const SampleOptions& options() const { return options_; }
    const QList<Department>& departments() const { return departments_; }
    const QList<Staff>& staff() const { return staff_; }
    const QList<Municipality>& municipalities() const { return municipalities_; }

    Record nameRecord() const;
    Record managementRecord() const;
    Record blockRecord() const;
    Record staffRecord(const Staff& s) const;
    Record departmentRecord(const Department& d) const;
    // The special-duty count records, one per month with payment records.
    QList<Record> countRecords() const;
    // Every payment record, in key order per staff member.
    void forEachPayment(const std::function<void(const Record&)>& sink) const;
    // The calculation result lines' records (not in the database).
    QList<Record> calculationRecords() const;
    // The payment months: every month from April of the first fiscal year to
    // the processing month.
    QList<int> months() const;

    // Management values the payments are computed with.
    static constexpr int kSpecialDutyPrice[6] = {1200, 1600, 2000, 2400, 3000, 7500};
    static constexpr int kDayRatePrice[4] = {9000, 8200, 8800, 8000};

private:
    Record payment(const Staff& s, int payType, int month, int appointClass, const QString& department,
                   qint64 previousTaxable) const;
    int blockOf(const QString& department, int payType) const;

    SampleOptions options_;
    SampleFacts facts_;
    QList<Department> departments_;
    QList<Staff> staff_;
    QList<Municipality> municipalities_;
    // Blocks: first and last department number, count, pay type.
    struct Block {
        int first, last, count, payType;
    };
    QList<Block> blocks_;
    // Staff with an additional payment (1) or a refund (-1) in the processing month.
    QHash<int, int> processingAdjustments_;
};

} // namespace vek::sample
