#pragma once

// Checks of the fixed SQL texts handed to the database component. A criteria
// text is a condition with "?" for every value; since values are always bound,
// a criteria text never needs a quote, a statement separator or a comment, and
// one that holds any is refused before anything runs.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vek::db {

// True for a criteria text that may be run: no quote character (' " `), no ";",
// no "--", no "/*", no NUL.
bool isSafeCriteria(const QString& criteria);

// The fields of a sort text of field names, each optionally followed by ASC or
// DESC, separated by commas: each name is checked against the table's fields
// (without regard to case) and given as its index in `fields`, with whether it
// sorts descending. Empty for an empty text; nothing when the text is not such
// a list.
struct OrderField {
    int field = 0;
    bool descending = false;
};
std::optional<std::vector<OrderField>> orderFields(const QString& order, const QStringList& fields);

// An identifier quoted for SQL ("name", inner quotes doubled).
QString quoteIdentifier(const QString& name);

} // namespace vek::db
