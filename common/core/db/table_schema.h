#pragma once

// The table layouts of both database files, kept as data in
// data/schema/<file>.schema and built into the program (see builtIn()).
//
// One schema lists every table with its fields in physical order, each with
// its type and the upgrade step that adds it (0 = present in the oldest
// layout). layout(step) gives the tables as they stand after that step:
// layout(0) is the oldest layout, layout(kFinalStep) the current one. The
// upgrade adds a step's fields with columnDefinition() and its indexes with
// indexSql(); createSql() makes a whole table.
//
//   const TableSchema& s = TableSchema::builtIn(TableSchema::kMainFile);
//   for (const SchemaField& f : s.stepFields(9)) ... // the fields step 9 adds

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vek {

struct SchemaField {
    enum class Type { Text, Number, Currency, Integer };
    QString table;
    QString name;
    Type type = Type::Number;
    int step = 0;                // the upgrade step that adds it; 0 = oldest layout
    std::optional<int> decimals; // DecimalPlaces property
    QString description;         // Description property ("" = none)
    bool hasProperties() const { return decimals.has_value() || !description.isEmpty(); }
};

struct SchemaIndex {
    QString table;
    QStringList fields;
    int step = 0; // the step that creates it (with its table or fields)
};

struct SchemaTable {
    QString name;
    QList<SchemaField> fields;
    QList<SchemaIndex> indexes;
    // The step that creates the table: 0 when it is in the oldest layout, else
    // the step of its first field.
    int createdBy() const { return fields.isEmpty() ? 0 : fields.front().step; }
    const SchemaField* field(const QString& name) const; // case-blind
};

class TableSchema {
public:
    static constexpr int kFinalStep = 1000;
    static inline const QString kMainFile = QStringLiteral("VEK.DAT");
    static inline const QString kEnvironmentFile = QStringLiteral("VEKENV.DAT");

    // Reads a schema text; nothing (and a message naming the line) when malformed.
    static std::optional<TableSchema> parse(const QString& text, QString* error = nullptr);
    // The built-in schema of "VEK.DAT" or "VEKENV.DAT" (an empty schema for other names).
    static const TableSchema& builtIn(const QString& databaseFile);

    const QList<SchemaTable>& tables() const { return tables_; }
    const SchemaTable* table(const QString& name) const; // case-blind

    // The tables with the fields and indexes present after `step`.
    TableSchema layout(int step) const;
    // The fields that one step adds, in order.
    QList<SchemaField> stepFields(int step) const;
    // The steps of this schema in ascending order (0 excluded).
    QList<int> steps() const;

    // SQL of one column: "\"NAME\" NUMERIC", "... TEXT COLLATE NOCASE",
    // "... CURRENCY DEFAULT 0", "... SMALLINT DEFAULT 0".
    static QString columnDefinition(const SchemaField& field);
    static QString createSql(const SchemaTable& table);
    // CREATE INDEX of the n-th index of a table (named "IX_<table>_<n>").
    static QString indexSql(const SchemaIndex& index, int n);

private:
    QList<SchemaTable> tables_;
};

namespace detail {
// The text of a file of data/schema built into the program; null when unknown.
const char* builtInSchemaFile(const char* name);
} // namespace detail

} // namespace vek
