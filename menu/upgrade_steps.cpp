#include "upgrade_steps.h"

#include "db_create.h"
#include "db_sql_check.h"

#include <QSet>

#include <algorithm>

namespace vek::menu {

namespace {

using Op = ValueChange::Op;

ValueChange set(const char* field, const char* value)
{
    return {QString::fromLatin1(field), Op::Set, Amount::parseOrZero(QString::fromLatin1(value)), {}};
}

ValueChange times(const char* field, std::int64_t factor)
{
    return {QString::fromLatin1(field), Op::Times, Amount::fromInt(factor), {}};
}

QList<UpgradeStep> makeSteps()
{
    const QString main = TableSchema::kMainFile;
    const QString env = TableSchema::kEnvironmentFile;

    QList<ValueChange> staffValues{set("KENSHICD", "0")};
    for (const char* month : {"06", "07", "08", "09", "10", "11", "12", "01", "02", "03", "04", "05"}) {
        staffValues.append({QStringLiteral("MINZEI_") + QLatin1String(month), Op::Set, Amount(), {}});
    }
    staffValues.append(set("DSPKBN", "0"));

    return {
        {1,
         main,
         QStringLiteral("SKKANRI"),
         {QStringLiteral("KAIGO"), QStringLiteral("KENKO"), QStringLiteral("KETOKO"), QStringLiteral("KETOJI"),
          QStringLiteral("KOSEI"), QStringLiteral("KOTOKO"), QStringLiteral("KOTOJI")},
         {set("KENGEN", "2000000"), set("KOSGEN", "1500000"), set("KETOJI", "41"), set("KETOKO", "41"),
          set("KOTOKO", "67.9"), set("KOTOJI", "67.9"), set("KAIGO", "8.9"), set("KATOJI", "4.45"),
          set("KATOKO", "4.45")}},
        {3, main, QStringLiteral("SKSYKEI"), {}, {times("KMRITU", 100000), times("KBRITU", 100000)}},
        {4, main, QStringLiteral("SKSYKEI"), {}, {{QStringLiteral("ZEIRT2"), Op::Copy, {}, QStringLiteral("ZEIRIT")}}},
        {5, main, QStringLiteral("SKKANRI"), {}, {set("CHIRIT", "0.50")}},
        {6, main, QStringLiteral("SKSUMI"), {}, {set("CHIIKI", "0")}},
        {7, main, QStringLiteral("SKSYKEI"), {}, {set("CHIIKI", "0")}},
        {8, main, QStringLiteral("SKSYKEI"), {}, {set("KMCHIIKI", "0"), set("KBCHIIKI", "0")}},
        {9, main, QStringLiteral("SKSYOKU"), {}, staffValues},
        {10, main, QStringLiteral("SKSYKEI"), {}, {set("KENSHICD", "0"), set("MINZEI", "0")}},
        {91, env, QStringLiteral("名設定"), {}, {set("KENKO", "0.51"), set("KOSEI", "0.51")}},
        {92, env, QStringLiteral("市町村"), {}, {}},
    };
}

const SchemaTable* layoutTable(const UpgradeStep& step)
{
    return TableSchema::builtIn(step.file).table(step.table);
}

QString quote(const QString& name)
{
    return db::quoteIdentifier(name);
}

// Format "Standard", the decimal places (none for text fields) and the
// description of a field the step made; a stale entry of that name is replaced.
UpgradeResult writeNewFieldProperties(UpgradeDatabase& db, const QString& table, const SchemaField& field)
{
    const QString props = quote(db::kFieldPropsTable);
    if (auto error = db.exec(QStringLiteral("DELETE FROM %1 WHERE TABLENAME = ? AND FIELDNAME = ?").arg(props),
                             {table, field.name})) {
        return error;
    }
    const UpgradeValue decimals = field.decimals ? UpgradeValue(Amount::fromInt(*field.decimals)) : UpgradeValue();
    return db.exec(QStringLiteral("INSERT INTO %1 (TABLENAME, FIELDNAME, FORMAT, DECIMALPLACES, DESCRIPTION) "
                                  "VALUES (?, ?, 'Standard', ?, ?)")
                       .arg(props),
                   {table, field.name, decimals, field.description});
}

// New decimal places and description of an older field; only a field that has
// properties already is changed.
UpgradeResult writePropertyChange(UpgradeDatabase& db, const QString& table, const SchemaField& field)
{
    const UpgradeValue decimals = field.decimals ? UpgradeValue(Amount::fromInt(*field.decimals)) : UpgradeValue();
    return db.exec(
        QStringLiteral("UPDATE %1 SET DECIMALPLACES = ?, DESCRIPTION = ? WHERE TABLENAME = ? AND FIELDNAME = ?")
            .arg(quote(db::kFieldPropsTable)),
        {decimals, field.description, table, field.name});
}

UpgradeResult createTable(UpgradeDatabase& db, const UpgradeStep& step)
{
    const SchemaTable* table = layoutTable(step);
    if (auto error = db.exec(TableSchema::createSql(*table))) {
        return error;
    }
    for (int i = 0; i < table->indexes.size(); ++i) {
        if (auto error = db.exec(TableSchema::indexSql(table->indexes[i], i + 1))) {
            return error;
        }
    }
    return std::nullopt;
}

UpgradeResult runValueChange(UpgradeDatabase& db, const QString& table, const ValueChange& change)
{
    const QString target = quote(change.field);
    const QString head = QStringLiteral("UPDATE %1 SET %2 = ").arg(quote(table), target);
    switch (change.op) {
    case Op::Set:
        return db.exec(head + u'?', {change.value});
    case Op::Times:
        return db.exec(head + QStringLiteral("vek_times(%1, ?)").arg(target), {change.value});
    case Op::Copy:
        return db.exec(head + quote(change.source));
    }
    return std::nullopt;
}

StepResult makeTable(UpgradeDatabase& db, const UpgradeStep& step)
{
    UpgradeResult error;
    const QStringList tables = db.tableNames(error);
    if (!error && tables.contains(step.table)) {
        return {};
    }
    if (!error && !(error = createTable(db, step)) && !(error = db.exec(db::fieldPropsCreateSql()))) {
        for (const SchemaField& field : step.newFields()) {
            if ((error = writeNewFieldProperties(db, step.table, field))) {
                break;
            }
        }
    }
    return error ? StepResult{StepOutcome::Failed, error} : StepResult{StepOutcome::Changed, {}};
}

// The step's changes on an existing table; the caller holds the transaction.
StepResult extendTable(UpgradeDatabase& db, const UpgradeStep& step)
{
    UpgradeResult error;
    auto failed = [&error] { return StepResult{StepOutcome::Failed, error}; };

    const QStringList fieldsAtStart = db.fieldNames(step.table, error);
    if (error) {
        return failed();
    }
    if (fieldsAtStart.isEmpty()) {
        return {}; // no such table: nothing to change
    }
    QSet<QString> present;
    for (const QString& name : fieldsAtStart) {
        present.insert(name.toUpper());
    }
    const QList<SchemaField> newFields = step.newFields();
    QSet<QString> absentAtStart;
    for (const SchemaField& field : newFields) {
        if (!present.contains(field.name.toUpper())) {
            absentAtStart.insert(field.name.toUpper());
        }
    }
    if (absentAtStart.isEmpty()) {
        return {};
    }

    if ((error = db.exec(db::fieldPropsCreateSql()))) {
        return failed();
    }
    for (const SchemaField& field : newFields) {
        if (!absentAtStart.contains(field.name.toUpper())) {
            continue;
        }
        const QString sql =
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quote(step.table), TableSchema::columnDefinition(field));
        if ((error = db.exec(sql)) || (error = writeNewFieldProperties(db, step.table, field))) {
            return failed();
        }
        present.insert(field.name.toUpper());
    }
    const SchemaTable* layout = layoutTable(step);
    for (const QString& name : step.propertyFields) {
        const SchemaField* field = layout ? layout->field(name) : nullptr;
        if (field && present.contains(name.toUpper()) && (error = writePropertyChange(db, step.table, *field))) {
            return failed();
        }
    }

    const QString firstNew = newFields.first().name.toUpper();
    for (const ValueChange& change : step.values) {
        const QString field = change.field.toUpper();
        const QString marker = std::any_of(newFields.begin(), newFields.end(),
                                           [&](const SchemaField& f) { return f.name.toUpper() == field; })
            ? field
            : firstNew;
        // A change of a field the table does not have is skipped, as the rest of the step still applies.
        if (!absentAtStart.contains(marker) || !present.contains(field)
            || (change.op == Op::Copy && !present.contains(change.source.toUpper()))) {
            continue;
        }
        if ((error = runValueChange(db, step.table, change))) {
            return failed();
        }
    }
    return {StepOutcome::Changed, {}};
}

} // namespace

QList<SchemaField> UpgradeStep::newFields() const
{
    QList<SchemaField> fields;
    for (const SchemaField& field : TableSchema::builtIn(file).stepFields(step)) {
        if (field.table == table) {
            fields << field;
        }
    }
    return fields;
}

bool UpgradeStep::createsTable() const
{
    const SchemaTable* layout = layoutTable(*this);
    return layout && layout->createdBy() == step;
}

const UpgradeStep* upgradeStep(int step)
{
    static const QList<UpgradeStep> steps = makeSteps();
    const auto it = std::find_if(steps.begin(), steps.end(), [step](const UpgradeStep& s) { return s.step == step; });
    return it == steps.end() ? nullptr : &*it;
}

StepResult runUpgradeStep(UpgradeDatabase& db, int step)
{
    const UpgradeStep* def = upgradeStep(step);
    if (!def || def->newFields().isEmpty()) {
        return {};
    }
    if (auto error = db.begin()) {
        return {StepOutcome::Failed, error};
    }
    StepResult result = def->createsTable() ? makeTable(db, *def) : extendTable(db, *def);
    if (result.outcome == StepOutcome::Changed) {
        if (auto error = db.commit()) {
            db.rollback();
            return {StepOutcome::Failed, error};
        }
    } else {
        db.rollback();
    }
    return result;
}

} // namespace vek::menu
