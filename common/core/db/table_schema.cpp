#include "table_schema.h"

#include "db_sql_check.h"

#include <QHash>

#include <algorithm>
#include <set>

namespace vek {
namespace {

std::optional<SchemaField::Type> typeOf(const QString& word)
{
    if (word == QLatin1String("text")) {
        return SchemaField::Type::Text;
    }
    if (word == QLatin1String("number")) {
        return SchemaField::Type::Number;
    }
    if (word == QLatin1String("currency")) {
        return SchemaField::Type::Currency;
    }
    if (word == QLatin1String("integer")) {
        return SchemaField::Type::Integer;
    }
    return std::nullopt;
}

} // namespace

const SchemaField* SchemaTable::field(const QString& fieldName) const
{
    for (const SchemaField& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return &f;
        }
    }
    return nullptr;
}

std::optional<TableSchema> TableSchema::parse(const QString& text, QString* error)
{
    TableSchema schema;
    auto fail = [&](int line, const QString& why) -> std::optional<TableSchema> {
        if (error) {
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        }
        return std::nullopt;
    };
    auto tableFor = [&](const QString& name) -> SchemaTable& {
        for (SchemaTable& t : schema.tables_) {
            if (t.name == name) {
                return t;
            }
        }
        schema.tables_.append(SchemaTable{name, {}, {}});
        return schema.tables_.last();
    };

    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed().isEmpty() ? QString() : lines[i];
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        QStringList cols = line.split(u'\t');
        if (cols[0] == QLatin1String("@index")) {
            if (cols.size() < 3) {
                return fail(i + 1, QStringLiteral("an index needs a table and fields"));
            }
            SchemaIndex index{cols[1], cols[2].split(u',', Qt::SkipEmptyParts),
                              cols.value(3, QStringLiteral("0")).toInt()};
            SchemaTable& t = tableFor(cols[1]);
            for (const QString& f : index.fields) {
                if (!t.field(f)) {
                    return fail(i + 1, QStringLiteral("index on unknown field ") + f);
                }
            }
            t.indexes.append(index);
            continue;
        }
        if (cols.size() < 4) {
            return fail(i + 1, QStringLiteral("a field needs table, name, type and step"));
        }
        const auto type = typeOf(cols[2]);
        bool stepOk = false;
        const int step = cols[3].toInt(&stepOk);
        if (!type || !stepOk || step < 0) {
            return fail(i + 1, QStringLiteral("bad type or step"));
        }
        SchemaField field{cols[0], cols[1], *type, step, std::nullopt, cols.value(5)};
        if (!cols.value(4).isEmpty()) {
            bool decimalsOk = false;
            field.decimals = cols[4].toInt(&decimalsOk);
            if (!decimalsOk) {
                return fail(i + 1, QStringLiteral("bad decimals"));
            }
        }
        SchemaTable& t = tableFor(cols[0]);
        if (t.field(field.name)) {
            return fail(i + 1, QStringLiteral("field listed twice: ") + field.name);
        }
        if (!t.fields.isEmpty() && t.fields.last().step > step) {
            return fail(i + 1, QStringLiteral("fields must follow in the order of their steps"));
        }
        t.fields.append(field);
    }
    return schema;
}

const TableSchema& TableSchema::builtIn(const QString& databaseFile)
{
    static const QHash<QString, TableSchema> schemas = [] {
        QHash<QString, TableSchema> all;
        for (const QString& file : {kMainFile, kEnvironmentFile}) {
            const char* text = detail::builtInSchemaFile((file + QStringLiteral(".schema")).toLatin1().constData());
            if (auto parsed = parse(QString::fromUtf8(text ? text : ""))) {
                all.insert(file, *parsed);
            }
        }
        return all;
    }();
    static const TableSchema empty;
    const auto it = schemas.constFind(databaseFile.toUpper());
    return it == schemas.constEnd() ? empty : it.value();
}

const SchemaTable* TableSchema::table(const QString& name) const
{
    for (const SchemaTable& t : tables_) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

TableSchema TableSchema::layout(int step) const
{
    TableSchema result;
    for (const SchemaTable& t : tables_) {
        SchemaTable kept{t.name, {}, {}};
        for (const SchemaField& f : t.fields) {
            if (f.step <= step) {
                kept.fields.append(f);
            }
        }
        for (const SchemaIndex& index : t.indexes) {
            if (index.step <= step) {
                kept.indexes.append(index);
            }
        }
        if (!kept.fields.isEmpty()) {
            result.tables_.append(kept);
        }
    }
    return result;
}

QList<SchemaField> TableSchema::stepFields(int step) const
{
    QList<SchemaField> fields;
    for (const SchemaTable& t : tables_) {
        for (const SchemaField& f : t.fields) {
            if (f.step == step) {
                fields.append(f);
            }
        }
    }
    return fields;
}

QList<int> TableSchema::steps() const
{
    std::set<int> all;
    for (const SchemaTable& t : tables_) {
        for (const SchemaField& f : t.fields) {
            if (f.step > 0) {
                all.insert(f.step);
            }
        }
    }
    return QList<int>(all.begin(), all.end());
}

QString TableSchema::columnDefinition(const SchemaField& field)
{
    const QString name = db::quoteIdentifier(field.name);
    switch (field.type) {
    case SchemaField::Type::Text:
        return name + QStringLiteral(" TEXT COLLATE NOCASE");
    case SchemaField::Type::Number:
        return name + QStringLiteral(" NUMERIC");
    case SchemaField::Type::Currency:
        return name + QStringLiteral(" CURRENCY DEFAULT 0");
    case SchemaField::Type::Integer:
        return name + QStringLiteral(" SMALLINT DEFAULT 0");
    }
    return name;
}

QString TableSchema::createSql(const SchemaTable& table)
{
    QStringList columns;
    for (const SchemaField& f : table.fields) {
        columns << columnDefinition(f);
    }
    return QStringLiteral("CREATE TABLE ") + db::quoteIdentifier(table.name) + QStringLiteral(" (")
        + columns.join(QLatin1String(", ")) + u')';
}

QString TableSchema::indexSql(const SchemaIndex& index, int n)
{
    QStringList fields;
    for (const QString& f : index.fields) {
        fields << db::quoteIdentifier(f);
    }
    return QStringLiteral("CREATE INDEX ") + db::quoteIdentifier(QStringLiteral("IX_%1_%2").arg(index.table).arg(n))
        + QStringLiteral(" ON ") + db::quoteIdentifier(index.table) + QStringLiteral(" (")
        + fields.join(QLatin1String(", ")) + u')';
}

} // namespace vek
