// The print command file: its lines, the whole report in code page 932 with CR LF,
// and failures that stop the print run.

#include "app_paths.h"
#include "cp932_text.h"
#include "print_command_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

Amount amt(const char* text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

TEST(PrintLines, BuiltAsTheReportsExpect)
{
    EXPECT_EQ(stLine(2, 0), "ST 002000");
    EXPECT_EQ(stLine(11, 1), "ST 011001");
    EXPECT_EQ(stLine(1234, -5), "ST 1234-005"); // larger values take more digits
    EXPECT_EQ(crLine(amt("15"), amt("6")), "CR 15063");
    EXPECT_EQ(crLine(amt("1.5"), amt("2.4")), "CR 02023"); // whole numbers, halves away from zero

    // x, y in tenths rounded down; negative values keep four digits after the sign.
    EXPECT_EQ(teLine(amt("12.34"), amt("5"), 3, amt("1"), 10, 12, "講師"), "TE 0123005031010012講師");
    EXPECT_EQ(teLine(amt("-0.05"), amt("0.09"), 3, amt("1"), 8, 8, "x"), "TE -0001000031008008x");
    EXPECT_EQ(teLine(amt("-12.34"), amt("999.99"), 1, amt("2"), 100, 5, ""), "TE -0124999912100005");
    // A text cannot start a new command line.
    EXPECT_EQ(teLine(amt("1"), amt("1"), 3, amt("1"), 10, 10, "a\r\nED \tb\x7f"), "TE 0010001031010010a  ED  b ");

    EXPECT_EQ(
        hlLine(amt("1.25"), amt("20"), amt("0.5"), amt("3"), amt("1"), amt("100"), amt("-0.01"), amt("0"), amt("7.77")),
        "HL "
        "0012"
        "0200"
        "0005"
        "03"
        "1"
        "1000"
        "-0001"
        "0000"
        "0077");
}

class PrintFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gPrtPath() = dir.path();
    }
    void TearDown() override
    {
        ovlAbandon();
        gPrtPath().clear();
    }
    QString file() const { return dir.filePath("OVL.TMP"); }
    QByteArray bytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(PrintFileTest, WholeReportInCodePage932WithCrLf)
{
    ASSERT_EQ(prsPrtST(11, 1), OvlStatus::Ok);
    ASSERT_EQ(prsPrtCR(amt("15"), amt("6")), OvlStatus::Ok);
    ASSERT_EQ(prsPrtTE(amt("1"), amt("2"), 3, amt("1"), 10, 10, "支給額～"), OvlStatus::Ok);
    EXPECT_FALSE(QFileInfo::exists(file())) << "the file is complete or absent";
    ASSERT_EQ(prsPrtPE(), OvlStatus::Ok);
    ASSERT_EQ(prsPrtHL(amt("1"), amt("1"), amt("1"), amt("1"), amt("1"), amt("1"), amt("1"), amt("1"), amt("1")),
              OvlStatus::Ok);
    ASSERT_EQ(prsOvlWrite(amt("7"), "ignored"), OvlStatus::Ok);
    ASSERT_EQ(prsPrtED(), OvlStatus::Ok);

    const QByteArray expected = "ST 011001\r\nCR 15063\r\n" + QByteArray("TE 0010002031010010")
        + cp932::encode(u"支給額～").bytes
        + "\r\nPE \r\nHL 001000100010011"
          "0010001000100010"
          "\r\nED \r\n";
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OVL.TMP"}) << "no temporary file left";

    // The next report replaces the file.
    ASSERT_EQ(prsPrtST(2, 0), OvlStatus::Ok);
    ASSERT_EQ(prsPrtED(), OvlStatus::Ok);
    EXPECT_EQ(bytes(), QByteArray("ST 002000\r\nED \r\n"));
}

TEST_F(PrintFileTest, FailuresStopThePrintRun)
{
    // A line without ST.
    EXPECT_EQ(prsPrtTE(amt("1"), amt("1"), 3, amt("1"), 10, 10, "x"), OvlStatus::NotOpen);
    EXPECT_EQ(prsPrtED(), OvlStatus::NotOpen);
    EXPECT_FALSE(QFileInfo::exists(file()));

    // A character code page 932 cannot hold: the whole run fails, the old file stays.
    ASSERT_EQ(prsPrtST(1, 1), OvlStatus::Ok);
    ASSERT_EQ(prsPrtED(), OvlStatus::Ok);
    const QByteArray before = bytes();
    ASSERT_EQ(prsPrtST(2, 2), OvlStatus::Ok);
    EXPECT_EQ(prsPrtTE(amt("1"), amt("1"), 3, amt("1"), 10, 10, "😀"), OvlStatus::NotEncodable);
    EXPECT_EQ(prsPrtTE(amt("1"), amt("1"), 3, amt("1"), 10, 10, "x"), OvlStatus::NotEncodable);
    EXPECT_EQ(prsPrtED(), OvlStatus::NotEncodable);
    EXPECT_EQ(bytes(), before);
    const Message m = ovlFailureMessage(OvlStatus::NotEncodable, "題");
    EXPECT_TRUE(m.text.endsWith("\r\n\r\n印刷を中止します。")) << m.text.toStdString();
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.title, "題");

    // A folder that cannot take the file.
    gPrtPath() = dir.filePath("missing/folder");
    EXPECT_EQ(prsPrtST(11, 1), OvlStatus::CannotCreate);
    EXPECT_EQ(prsPrtCR(amt("15"), amt("6")), OvlStatus::CannotCreate);
    EXPECT_EQ(prsPrtED(), OvlStatus::CannotCreate);
    EXPECT_FALSE(ovlFailureMessage(OvlStatus::CannotCreate, "").text.isEmpty());

    // A new ST starts afresh.
    gPrtPath() = dir.path();
    EXPECT_EQ(prsPrtST(3, 3), OvlStatus::Ok);
    EXPECT_EQ(prsPrtED(), OvlStatus::Ok);
    EXPECT_EQ(bytes(), QByteArray("ST 003003\r\nED \r\n"));
}

} // namespace
