/*
 * Checks that the print file reader reads back what the command writers produce, rejects malformed
 * lines, and reports damage in a file by kind and line number. parse wraps parseLine with the test
 * pitch. PrintFileReaderFile writes code page 932 files into a temporary directory and drains a
 * reader with open and next before asking for its error. The last tests cover the Form grammar,
 * which admits VL and BX and needs neither ST nor ED, and finding overlay forms by bare name
 * regardless of case.
 */
#include "amount.h"
#include "cp932_text.h"
#include "overlay_form.h"
#include "print_command_file.h"
#include "print_file_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vek;

namespace {

// Dereferences the parse result unchecked, so it is only for literals that parse.
Amount amt(const char* text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

// Defaults to the PrintFile grammar. The unknown flag is dropped, so callers see only whether the
// line parsed.
std::optional<PrintCommand> parse(const QString& line, PrintFileReader::Grammar g = PrintFileReader::Grammar::PrintFile)
{
    bool unknown = false;
    return PrintFileReader::parseLine(line, g, 15, 6, &unknown);
}

// One written line, with the op, leading numeric fields and text it should read back as.
struct ReadCase {
    QString line;
    PrintOp op;
    std::vector<double> values;
    QString text;
};

// What the writer writes, and lines it writes for values wider than their digits
// or below zero, read back field by field.
TEST(PrintFileReader, ReadsEveryLineTheWriterWrites)
{
    // Values come back as written except where the format cannot hold them. TE's x and y keep
    // tenths, taken downwards: 12.34 reads 12.3, -0.05 reads -0.1 and -12.34 reads -12.4. ST and
    // HL fields wider than their digits or below zero come back whole, and CR carries a third
    // field 3 of its own.
    const std::vector<ReadCase> cases = {
        {stLine(11, 1), PrintOp::ST, {11, 1}, {}},
        {stLine(2, 0), PrintOp::ST, {2, 0}, {}},
        {stLine(1234, 1), PrintOp::ST, {1234, 1}, {}},
        {stLine(1, 1000), PrintOp::ST, {1, 1000}, {}},
        {stLine(1234, -5), PrintOp::ST, {1234, -5}, {}},
        {crLine(amt("15"), amt("6")), PrintOp::CR, {15, 6, 3}, {}},
        {crLine(amt("100"), amt("6")), PrintOp::CR, {100, 6, 3}, {}},
        {crLine(amt("10"), amt("100")), PrintOp::CR, {10, 100, 3}, {}},
        {teLine(amt("12.34"), amt("5"), 3, amt("1"), 100, 100, "講師"), PrintOp::TE, {12.3, 5, 3, 1, 100, 100}, "講師"},
        {teLine(amt("-0.05"), amt("10"), 3, amt("1"), 75, 100, "ﾃｽﾄ"), PrintOp::TE, {-0.1, 10, 3, 1, 75, 100}, "ﾃｽﾄ"},
        {teLine(amt("-12.34"), amt("-1"), 3, amt("1"), 100, 100, "x"), PrintOp::TE, {-12.4, -1, 3, 1, 100, 100}, "x"},
        // The text keeps its blanks and may begin with digits.
        {teLine(amt("18"), amt("9.5"), 3, amt("1"), 100, 100, "  1,234"),
         PrintOp::TE,
         {18, 9.5, 3, 1, 100, 100},
         "  1,234"},
        {teLine(amt("19"), amt("9.5"), 3, amt("1"), 100, 100, "06.04.01"),
         PrintOp::TE,
         {19, 9.5, 3, 1, 100, 100},
         "06.04.01"},
        {teLine(amt("137"), amt("8.5"), 3, amt("1"), 100, 100, ""), PrintOp::TE, {137, 8.5, 3, 1, 100, 100}, ""},
        // A negative size is read (and draws nothing). A size wider than its three
        // digits cannot be told from a text that begins with a digit: the text
        // takes the extra digit.
        {teLine(amt("1"), amt("2"), 3, amt("1"), -5, 1000, "5"), PrintOp::TE, {1, 2, 3, 1, -5, 100}, "05"},
        {hlLine(amt("15"), amt("10.5"), amt("185"), amt("0"), amt("0"), amt("0"), amt("0"), amt("0"), amt("0")),
         PrintOp::HL,
         {15, 10.5, 185, 0, 0, 0, 0, 0, 0},
         {}},
        {hlLine(amt("15"), amt("10.5"), amt("1234.5"), amt("3"), amt("0"), amt("0"), amt("0"), amt("0"), amt("0")),
         PrintOp::HL,
         {15, 10.5, 1234.5, 3, 0, 0, 0, 0, 0},
         {}},
        {hlLine(amt("-1"), amt("2"), amt("3"), amt("0"), amt("0"), amt("0"), amt("-0.5"), amt("0"), amt("0")),
         PrintOp::HL,
         {-1, 2, 3, 0, 0, 0, -0.5, 0, 0},
         {}},
        {QStringLiteral("PE "), PrintOp::PE, {}, {}},
        {QStringLiteral("ED "), PrintOp::ED, {}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto cmd = parse(c.line);
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->op, c.op);
        // Only the fields a case lists are compared, so a case may stop before the command's last
        // field.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_DOUBLE_EQ(cmd->v[i], c.values[i]) << "field " << i;
        }
        EXPECT_EQ(cmd->text, c.text);
    }
}

TEST(PrintFileReader, FormCommandsOnlyInForms)
{
    using G = PrintFileReader::Grammar;
    bool unknown = false;
    // Under the PrintFile grammar VL is no command: parseLine returns nothing and sets unknown.
    // The file reader reports this as UnknownCommand, not BadFields.
    EXPECT_FALSE(PrintFileReader::parseLine("VL 00100010005000", G::PrintFile, 15, 6, &unknown));
    EXPECT_TRUE(unknown);
    const auto vl = parse("VL 00100010005000", G::Form);
    ASSERT_TRUE(vl);
    EXPECT_EQ(vl->op, PrintOp::VL);
    EXPECT_DOUBLE_EQ(vl->v[2], 5); // a rule line may stop after its thickness
    const auto bx = parse("BX 001000100200001005", G::Form);
    ASSERT_TRUE(bx);
    EXPECT_EQ(bx->op, PrintOp::BX);
    EXPECT_DOUBLE_EQ(bx->v[2], 20);
    EXPECT_DOUBLE_EQ(bx->v[3], 1);
    EXPECT_DOUBLE_EQ(bx->v[4], 5);
    // Lines that cannot be read.
    for (const char* bad : {"TE 0012", "TE 00120050311001x0", "ST 01", "HL 0150x", "CR 00063", "ZZ 1", "STX011001"}) {
        EXPECT_FALSE(parse(QString::fromLatin1(bad), G::Form)) << bad;
    }
}

class PrintFileReaderFile : public ::testing::Test {
protected:
    // Writes the lines in code page 932, as the writers do. A failed write fails the test, but the
    // path is still returned.
    QString write(const QStringList& lines, const QString& name = QStringLiteral("OVL.TMP"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeCp932Lines(path, lines).ok());
        return path;
    }
    // The commands of a file, and its error.
    std::pair<std::vector<PrintOp>, PrintFileError>
    readAll(const QString& path, PrintFileReader::Grammar g = PrintFileReader::Grammar::PrintFile)
    {
        // open fails on a missing file, so no commands are read; either way error() says why
        // reading stopped, or is ok.
        PrintFileReader reader(path, g);
        std::vector<PrintOp> ops;
        if (reader.open()) {
            while (auto cmd = reader.next()) {
                ops.push_back(cmd->op);
            }
        }
        return {ops, reader.error()};
    }
    QTemporaryDir dir;
};

TEST_F(PrintFileReaderFile, ReadsToEdAndReportsDamageWithItsLine)
{
    // The empty line is skipped and nothing after ED is read, so the garbage there is no error.
    auto [ops, error] =
        readAll(write({"ST 011001", "CR 15063", "TE 0100005031100100給与", "", "PE ", "ED ", "garbage"}));
    EXPECT_TRUE(error.ok()) << error.text().toStdString();
    EXPECT_EQ(ops, (std::vector<PrintOp>{PrintOp::ST, PrintOp::CR, PrintOp::TE, PrintOp::PE, PrintOp::ED}));

    struct Damage {
        QStringList lines;
        PrintFileError::Kind kind;
        int line;
    };
    const std::vector<Damage> damages = {
        {{"CR 15063", "ST 011001", "ED "}, PrintFileError::Kind::NoStart, 1},
        {{}, PrintFileError::Kind::NoStart, 1},
        {{"ST 011001", "CR 15063", "XY 0100", "ED "}, PrintFileError::Kind::UnknownCommand, 3},
        {{"ST 011001", "VL 00100010005000", "ED "}, PrintFileError::Kind::UnknownCommand, 2},
        {{"ST 011001", "TE 01000050", "ED "}, PrintFileError::Kind::BadFields, 2},
        {{"ST 011001", "TE 0100005031100100途中"}, PrintFileError::Kind::NoEnd, 2},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.lines.join(" | ").toStdString());
        auto [_, e] = readAll(write(d.lines));
        EXPECT_EQ(e.kind, d.kind);
        EXPECT_EQ(e.line, d.line);
        EXPECT_TRUE(e.text().contains(QString::number(d.line) + QStringLiteral(" 行目"))) << e.text().toStdString();
    }

    // A byte sequence that is no code page 932 character, and a missing file.
    QFile raw(dir.filePath("BAD.TMP"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("ST 011001\r\nTE 0100005031100100\x81\r\nED \r\n");
    raw.close();
    auto [__, malformed] = readAll(raw.fileName());
    EXPECT_EQ(malformed.kind, PrintFileError::Kind::File);
    EXPECT_EQ(malformed.line, 2);
    auto [___, missing] = readAll(dir.filePath("NONE.TMP"));
    EXPECT_EQ(missing.kind, PrintFileError::Kind::File);
    EXPECT_FALSE(missing.text().isEmpty());
}

TEST_F(PrintFileReaderFile, FormsNeedNeitherStNorEd)
{
    // A form may start with CR and have no ST or ED, and the Form grammar accepts its BX and VL.
    auto [ops, error] = readAll(write({"CR 15063", "BX 001000100200001005", "VL 00100010005000"}, "F.ovl"),
                                PrintFileReader::Grammar::Form);
    EXPECT_TRUE(error.ok());
    EXPECT_EQ(ops, (std::vector<PrintOp>{PrintOp::CR, PrintOp::BX, PrintOp::VL}));
}

TEST_F(PrintFileReaderFile, FormsFoundByBareNameWithoutRegardToCase)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("forms")));
    write({"BX 001000100200001005"}, "forms/VEK950p.OVL");
    const QString forms = dir.filePath("forms");
    // The stored VEK950p.OVL is found from vek950P.ovl, and the path returned has the file's own
    // spelling.
    EXPECT_EQ(findOverlayForm(forms, "vek950P.ovl").result, FormLookup::Result::Found);
    EXPECT_EQ(findOverlayForm(forms, "vek950P.ovl").path, dir.filePath("forms/VEK950p.OVL"));
    EXPECT_EQ(findOverlayForm(forms, "").result, FormLookup::Result::NoForm);
    EXPECT_EQ(findOverlayForm(forms, "Vek760p.ovl").result, FormLookup::Result::Missing);
    // Names with a directory part, a backslash, .. or an absolute path are refused rather than
    // looked up. This holds even for one that names an existing file inside forms.
    for (const char* refused : {"../OVL.TMP", "forms/VEK950p.OVL", "..", "a\\b.ovl", "/etc/passwd"}) {
        EXPECT_EQ(findOverlayForm(forms, QString::fromLatin1(refused)).result, FormLookup::Result::Refused) << refused;
    }
    // Loading lays the form out, and its single BX becomes a Box line.
    const LoadedForm form = loadOverlayForm(dir.filePath("forms/VEK950p.OVL"));
    ASSERT_TRUE(form.ok());
    ASSERT_EQ(form.page.lines.size(), 1u);
    EXPECT_EQ(form.page.lines[0].kind, LaidLine::Kind::Box);
}

} // namespace
