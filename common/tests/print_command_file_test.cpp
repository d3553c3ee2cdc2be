#include "app_paths.h"
#include "cp932_text.h"
#include "num_edit.h"
#include "print_command_file.h"
#include "print_component.h"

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

    EXPECT_EQ(hlLine(amt("1.25"), amt("20"), amt("0.5"), amt("3"), amt("1"), amt("100"), amt("-0.01"), amt("0"),
                     amt("7.77")),
              "HL " "0012" "0200" "0005" "03" "1" "1000" "-0001" "0000" "0077");
}

struct NumEditCase {
    const char* value;
    int width;
    int decimals;
    int minus;
    int comma;
    int suppress;
    int zero;
    const char* expected;
};

TEST(NumEdit, MasksAsTheReportsUseThem)
{
    const NumEditCase cases[] = {
        {"1234567", 10, 0, -1, -1, -1, 0, " 1,234,567"},
        {"0", 10, 0, -1, -1, -1, 0, "          "},
        {"0", 6, 0, -1, -1, -1, -1, "     0"},   // zero shown
        {"42", 4, 0, 0, 0, 0, 0, "0042"},
        {"123456", 4, 0, 0, 0, 0, 0, "3456"},   // the last four
        {"-50", 6, 0, 0, 0, -1, -1, "    50"},  // no sign without the minus flag
        {"-50", 6, 0, -1, 0, -1, -1, "   -50"},
        {"-1234567", 12, 0, -1, -1, -1, 0, "  -1,234,567"},
        {"999", 6, 0, -1, -1, -1, 0, "   999"},
        {"1000", 6, 0, -1, -1, -1, 0, " 1,000"},
        {"12.345", 8, 2, -1, 0, -1, 0, "   12.35"},  // rounded half away from zero
        {"-12.345", 8, 2, -1, 0, -1, 0, "  -12.35"},
        {"0.5", 6, 2, -1, 0, -1, -1, "  0.50"},
        {"0", 6, 2, -1, 0, -1, -1, "  0.00"},
        {"0", 6, 2, -1, 0, -1, 0, "      "},
        {"1234.5", 9, 1, -1, -1, -1, 0, "  1,234.5"},
        {"42", 6, 0, -1, -1, 0, 0, "00,042"}, // zeros filled and grouped
        {"7.25", 5, 3, -1, 0, -1, -1, "7.250"},
    };
    for (const NumEditCase& c : cases) {
        const QString text = prfNumEdit(amt(c.value), c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero);
        EXPECT_EQ(text, QString(c.expected)) << c.value << " w" << c.width << " d" << c.decimals << " mask "
                                             << numEditMask(c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero).toStdString();
        EXPECT_EQ(text.size(), c.width);
        // Never cut: the same text, or the whole value of which it is the end.
        const QString whole = prfNumEditWhole(amt(c.value), c.width, c.decimals, c.minus, c.comma, c.suppress, c.zero);
        EXPECT_TRUE(whole.size() > c.width ? whole.endsWith(text) : whole == text) << c.value << " w" << c.width;
    }
    EXPECT_EQ(prfNumEditWhole(amt("123456"), 4, 0, 0, 0, 0, 0), "123456");
    EXPECT_EQ(prfNumEditWhole(amt("27201"), 5, 0, -1, 0, 0, 0), "27201"); // the padding zero is no digit of it
    EXPECT_EQ(prfNumEditWhole(amt("12345678"), 8, 0, -1, -1, -1, -1), "12,345,678");
    EXPECT_EQ(numEditMask(10, 0, -1, -1, -1, 0), "#,########0;-#,########0; ");
    EXPECT_EQ(numEditMask(8, 2, 0, 0, 0, -1), "00000.00;00000.00");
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

    const QByteArray expected = "ST 011001\r\nCR 15063\r\n" + QByteArray("TE 0010002031010010") +
                                cp932::encode(u"支給額～").bytes + "\r\nPE \r\nHL 001000100010011" "0010001000100010"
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

TEST(PrintComponent, StandInKeepsTheFileAndCanBeReplaced)
{
    auto standIn = createPrintComponent();
    standIn->setPrintFIlePath("/some/folder");
    EXPECT_EQ(standIn->PrintFIlePath(), "/some/folder");
    EXPECT_EQ(standIn->PrtFile("VEK100", "caption", "VEK100p.ovl"), 0);

    struct Recording : PrintComponent {
        QString folder;
        QStringList* calls = nullptr;
        void setPrintFIlePath(const QString& f) override { folder = f; }
        QString PrintFIlePath() const override { return folder; }
        std::int16_t PrtFile(const QString& id, const QString& caption, const QString& overlay) override
        {
            *calls << folder << id << caption << overlay;
            return 1;
        }
    };
    QStringList calls;
    setPrintComponentFactory([&calls] {
        auto r = std::make_unique<Recording>();
        r->calls = &calls;
        return r;
    });
    gPrtPath() = "/prog";
    EXPECT_EQ(printOvlFile("Vek915", "職員マスタ", ""), 1);
    EXPECT_EQ(calls, (QStringList{"/prog", "Vek915", "職員マスタ", ""}));
    // Without a folder the file went to the program folder: the component looks there.
    gPrtPath().clear();
    paths::setProgramDir("/program/folder");
    calls.clear();
    printOvlFile("Vek760", "", "Vek760p.ovl");
    EXPECT_EQ(calls.value(0), "/program/folder");
    paths::setProgramDir({});
    setPrintComponentFactory({});
    EXPECT_NE(dynamic_cast<KeepFilePrintComponent*>(createPrintComponent().get()), nullptr);
}

} // namespace
