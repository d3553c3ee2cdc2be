#include "golden_file.h"

#include <QFile>

namespace vek::testing {

::testing::AssertionResult sameAsGoldenFile(const QString& writtenPath, const QString& goldenPath)
{
    QFile written(writtenPath);
    if (!written.open(QIODevice::ReadOnly)) {
        return ::testing::AssertionFailure() << "cannot read " << writtenPath.toStdString();
    }
    const QByteArray bytes = written.readAll();
    QFile golden(qEnvironmentVariable("VEK_TEST_SOURCE_DIR") + u'/' + goldenPath);
    if (qEnvironmentVariableIsSet("VEK_WRITE_GOLDEN")) {
        if (!golden.open(QIODevice::WriteOnly | QIODevice::Truncate) || golden.write(bytes) != bytes.size()) {
            return ::testing::AssertionFailure() << "cannot write " << golden.fileName().toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    if (!golden.open(QIODevice::ReadOnly)) {
        return ::testing::AssertionFailure() << "cannot read " << golden.fileName().toStdString();
    }
    const QByteArray expected = golden.readAll();
    if (bytes == expected) {
        return ::testing::AssertionSuccess();
    }
    // The first line that differs, for the reader.
    const QList<QByteArray> a = bytes.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line]) {
        ++line;
    }
    return ::testing::AssertionFailure() << writtenPath.toStdString() << " differs from " << goldenPath.toStdString()
                                         << " from line " << line + 1 << " (" << a.size() << " lines written, "
                                         << b.size() << " expected)";
}

} // namespace vek::testing
