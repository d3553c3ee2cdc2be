#include "result_file.h"

#include "cp932_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek810;

namespace {

// A line of 74 columns with the given ones set (1-based).
QByteArray line(std::initializer_list<std::pair<int, const char*>> values)
{
    QList<QByteArray> fields(74, "0");
    fields[4] = "E4001";
    for (const auto& [column, value] : values) {
        fields[column - 1] = value;
    }
    return fields.join(',');
}

} // namespace

// Every damaged shape of GKSYKEI.csv is refused with its line (and column) and
// gives no line to store; well-formed files pass whole.
TEST(ResultFile, DamagedFilesAreRefusedWithTheirLineAndStoreNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GKSYKEI.csv"));
    const QByteArray good = line({{1, "1000001"}, {2, "1"}, {3, "202701"}, {10, "210000"}}) + "\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        int lines;          // lines given to store when the file passes
        const char* reason; // part of the refusal ("" = passes)
    } cases[] = {
        {"two good lines", good + good, 2, ""},
        {"an empty file", "", 0, ""},
        {"a last line without its line end", good + good.left(good.size() - 30), 0, "2 行目の途中で終わっています"},
        {"a staff code of 16 digits", good + line({{1, "1234567890123456"}}) + "\r\n", 0,
         "2 行目、1 番目の値「1234567890123456」"},
        {"an amount that is no number", line({{10, "21OOOO"}}) + "\r\n", 0,
         "1 行目、10 番目の値「21OOOO」（KYURYO）は数値ではありません"},
        {"a pay type beyond its field", line({{2, "99999999999999999999"}}) + "\r\n", 0, "1 行目、2 番目の値"},
        {"NUL bytes without a line end", good + QByteArray(16 * 1024 * 1024, '\0'), 0, "2 行目が長すぎます"},
        {"a NUL line", good + QByteArray(100, '\0') + "\r\n", 0, "2 行目に、シフトJIS"},
    };
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const ResultFile r = readResultFile(path);
        EXPECT_EQ(r.lines.size(), c.lines) << c.what;
        if (*c.reason) {
            EXPECT_TRUE(r.fault.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.fault.toStdString();
            EXPECT_LT(r.fault.size(), 300) << c.what;
        } else {
            EXPECT_TRUE(r.ok()) << c.what << ": " << r.fault.toStdString();
        }
    }
}
