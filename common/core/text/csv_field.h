#pragma once

#include "amount.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace vek {

// Fields of a comma-separated line: no quoting and no escaping, so a comma always
// separates (quote characters stay in the fields). Fields count from 1.

// The n-th field unchanged (blanks kept); a single blank " " when it is empty or
// the line has fewer than n fields.
QString prfCsvText(QStringView line, int n);
// As prfCsvText, but the empty text for an empty or missing field (the getter of
// the calculation result import).
QString prfCsvTextOrEmpty(QStringView line, int n);
// The n-th field as an amount (exact decimal, blanks around allowed); 0 when the
// field is missing, empty or no number.
Amount prfCsvCur(QStringView line, int n);

// The fields of one line, split once for a caller that takes many of them; the
// getters give exactly what the three getters above give for that line. The
// line must outlive the object.
class CsvFields {
public:
    explicit CsvFields(QStringView line);
    QString text(int n) const;
    QString textOrEmpty(int n) const;
    Amount cur(int n) const;

private:
    QList<QStringView> fields_;
};

} // namespace vek
