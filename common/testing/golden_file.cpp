/*
 * Compares what a test wrote with a golden file kept below the source tree, which is found through
 * VEK_TEST_SOURCE_DIR. With VEK_WRITE_GOLDEN set, both functions write the golden file first
 * instead. sameAsGoldenFile compares raw bytes and names the first line that differs.
 * expectSameLinesAsGoldenFile compares a list of lines with the golden file's non-empty lines.
 */
#include "golden_file.h"

#include <QFile>

#include <ostream>

// Lines that differ are shown as text.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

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
        // Truncate keeps a longer old golden file from leaving its tail behind. A short write
        // counts as a failure.
        if (!golden.open(QIODevice::WriteOnly | QIODevice::Truncate) || golden.write(bytes) != bytes.size()) {
            return ::testing::AssertionFailure() << "cannot write " << golden.fileName().toStdString();
        }
        // In write mode nothing is compared, so the new golden file passes until it is checked by
        // hand.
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

void expectSameLinesAsGoldenFile(const QStringList& lines, const QString& goldenPath)
{
    const QString path = qEnvironmentVariable("VEK_TEST_SOURCE_DIR") + u'/' + goldenPath;
    if (qEnvironmentVariableIsSet("VEK_WRITE_GOLDEN")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line ends in "\n". The code then falls through and reads the file back, so write
        // mode compares as well.
        file.write((lines.join(u'\n') + u'\n').toUtf8());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // SkipEmptyParts drops the empty part after the final "\n" and any empty line, so an empty
    // entry in lines never matches.
    EXPECT_EQ(lines, QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts));
}

} // namespace vek::testing
