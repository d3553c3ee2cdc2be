/*
 * Checks SQL fragments that callers supply. Conditions are checked character by character for
 * quotes, separators, comments and NUL. Sort texts are parsed word by word into field indexes and
 * directions, and any unknown word refuses the whole text. Identifiers are quoted by doubling
 * their inner double quotes.
 */
#include "db_sql_check.h"

namespace vek::db {

bool isSafeCriteria(const QString& criteria)
{
    for (const QChar c : criteria) {
        if (c == u'\'' || c == u'"' || c == u'`' || c == u';' || c.isNull()) {
            return false;
        }
    }
    return !criteria.contains(QLatin1String("--")) && !criteria.contains(QLatin1String("/*"));
}

std::optional<std::vector<OrderField>> orderFields(const QString& order, const QStringList& fields)
{
    std::vector<OrderField> result;
    if (order.trimmed().isEmpty()) {
        return result;
    }
    // "Name desc, Code" gives Name descending and Code ascending. An empty item, as from a
    // trailing comma, refuses the whole text.
    for (const QString& item : order.split(u',')) {
        const QStringList words = item.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2) {
            return std::nullopt;
        }
        OrderField f;
        if (words.size() == 2) {
            const QString direction = words[1].toUpper();
            if (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")) {
                return std::nullopt;
            }
            f.descending = direction == QLatin1String("DESC");
        }
        f.field = -1;
        for (int i = 0; i < fields.size(); ++i) {
            // The first case-insensitive match wins when names repeat.
            if (fields[i].compare(words[0], Qt::CaseInsensitive) == 0) {
                f.field = i;
                break;
            }
        }
        if (f.field < 0) {
            return std::nullopt;
        }
        result.push_back(f);
    }
    return result;
}

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    // a"b becomes "a""b".
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

} // namespace vek::db
