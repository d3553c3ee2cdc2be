/*
 * Renders print command files to PDF and checks the result through what is read back from it: page
 * count and size, title, word boxes and, from a raster, ink at chosen points. PrintRender keeps a
 * temporary directory where write puts code page 932 command files and pdf names the outputs;
 * darkness rasterizes one page with the external pdftoppm. Later tests drive the component the
 * reports use (prsPrt*, printOvlFile, PrintToPdf) with the print path set to that directory. Then
 * they cover the print action that hands the PDF to a sender, and CUPS with no server to reach.
 */
#include "app_paths.h"
#include "cp932_text.h"
#include "fake_message_seam.h"
#include "pdf_print_job.h"
#include "pdf_readback.h"
#include "print_command_file.h"
#include "print_component.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace vek;
using namespace vek::testing;

namespace {

class PrintRender : public ::testing::Test {
protected:
    QString write(const QStringList& lines, const QString& name = QStringLiteral("OVL.TMP"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeCp932Lines(path, lines).ok());
        return path;
    }
    // Every call without a name gives the same out.pdf, so each render replaces the one before.
    QString pdf(const char* name = "out.pdf") { return dir.filePath(QString::fromLatin1(name)); }

    // Darkness (0 white .. 255 black) of the page at a point, from a 200 dpi raster.
    int darkness(const QString& pdfPath, int page, double xMm, double yMm)
    {
        // -singlefile makes pdftoppm write base.pgm with no page suffix, and -gray a grayscale
        // image, so each call overwrites one raster file.
        const QString base = dir.filePath(QStringLiteral("raster"));
        QProcess p;
        p.start("pdftoppm",
                {"-r", "200", "-gray", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", pdfPath,
                 base});
        EXPECT_TRUE(p.waitForFinished(60000));
        QImage image(base + QStringLiteral(".pgm"));
        EXPECT_FALSE(image.isNull());
        // At 200 dots per 25.4 mm, a point 10 mm in is pixel 78 after truncation.
        const double dotsPerMm = 200 / 25.4;
        const int px = static_cast<int>(xMm * dotsPerMm);
        const int py = static_cast<int>(yMm * dotsPerMm);
        int darkest = 0; // the line may fall between two raster rows
        // The darkest of the 3 × 3 pixels round the point is returned, with qGray inverted so that
        // white is 0.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                darkest = std::max(darkest, 255 - qGray(image.pixel(px + dx, py + dy)));
            }
        }
        return darkest;
    }

    QTemporaryDir dir;
};

TEST_F(PrintRender, PagesSizesAndPlacesAsTheFileSays)
{
    // A leading PE and a doubled PE surround the data. The TE at x -0.5 starts half a column left
    // of the edge, and the 200 and 075 fields make the title 200 and the lecturer 75 per cent
    // wide.
    const QString ovl =
        write({"ST 011001", "CR 15063", "PE ", "TE 0110003531100100令和 6年 4月分", "TE 0175004531100100 5 -  1",
               "TE 0180009531100100    1,234,567", "TE 0022008531075100講師",
               "TE 0100005031200100日額特殊勤務手当回数集計表", "TE -0005010031100100ﾃｽﾄABC",
               "HL 0150010518500000000000000000000", "PE ", "PE ", "TE 0010001031100100二枚目", "ED "});
    const RenderedPdf r = renderOvl(ovl, pdf());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.info.pages, 2); // leading and doubled PE give no blank sheet
    EXPECT_NEAR(r.info.widthMm, 364, 0.5);
    EXPECT_NEAR(r.info.heightMm, 257, 0.5);
    EXPECT_EQ(r.info.title, "OVL.TMP");

    struct Placed {
        const char* text;
        double column; // where the first glyph's cell begins
        double line;   // baseline
    };
    // The number's four leading blanks move 1,234,567 from column 18 to column 22.
    for (const Placed& p : {Placed{"令和", 11, 3.5}, Placed{"1,234,567", 22, 9.5}, Placed{"ﾃｽﾄABC", -0.5, 10},
                            Placed{"日額特殊勤務手当回数集計表", 10, 5}, Placed{"講師", 2.2, 8.5}}) {
        SCOPED_TRACE(p.text);
        const auto w = findWord(r.words, QString::fromUtf8(p.text), 1);
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->xMinMm, columnMm(p.column), 0.5);
        EXPECT_NEAR(baselineMm(*w), lineMm(p.line), 0.5);
        EXPECT_NEAR(w->yMaxMm, lineMm(p.line), 0.5); // a word's box ends at its baseline
    }
    // Each glyph in its own cell, scaled: 13 two-column glyphs at 200 per cent,
    // 2 at 75 per cent.
    const auto title = findWord(r.words, "日額特殊勤務手当回数集計表");
    // 13 glyphs of two columns each at 200 per cent span 52 columns, and 2 at 75 per cent span 3.
    EXPECT_NEAR(title->xMaxMm - title->xMinMm, columnMm(13 * 2 * 2), 0.5);
    const auto lecturer = findWord(r.words, "講師");
    EXPECT_NEAR(lecturer->xMaxMm - lecturer->xMinMm, columnMm(2 * 2 * 0.75), 0.5);
    EXPECT_TRUE(findWord(r.words, "4月分")) << "Japanese text intact";
    EXPECT_TRUE(findWord(r.words, "二枚目", 2));

    // The rule on line 10.5 from column 15 to 200, and nothing beyond it.
    EXPECT_GT(darkness(pdf(), 1, columnMm(100), lineMm(10.5)), 128);
    EXPECT_LT(darkness(pdf(), 1, columnMm(205), lineMm(10.5)), 30);
    EXPECT_LT(darkness(pdf(), 1, columnMm(100), lineMm(11.5)), 30);
}

TEST_F(PrintRender, PapersOfSt)
{
    // ST 005005 names no known paper and falls back to A4 portrait with a warning; the two A4
    // codes give none.
    for (const auto& [st, w, h] : {std::tuple{"ST 002000", 210.0, 297.0}, std::tuple{"ST 002001", 297.0, 210.0},
                                   std::tuple{"ST 005005", 210.0, 297.0}}) {
        SCOPED_TRACE(st);
        const RenderedPdf r = renderOvl(write({st, "TE 0010001031100100x", "ED "}), pdf());
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.info.widthMm, w, 0.5);
        EXPECT_NEAR(r.info.heightMm, h, 0.5);
        EXPECT_EQ(r.warnings.isEmpty(), QByteArray(st) != "ST 005005");
    }
}

TEST_F(PrintRender, DamagedFileGivesNoPdf)
{
    // A file without ST, one with an unknown command after a finished page, and one without ED
    // each fail with a message. None leaves a PDF behind, even when a page was complete.
    for (const QStringList& lines : {QStringList{"TE 0010001031100100x", "ED "},
                                     QStringList{"ST 011001", "TE 0010001031100100x", "PE ", "QQ 1", "ED "},
                                     QStringList{"ST 011001", "TE 0010001031100100x"}}) {
        const RenderedPdf r = renderOvl(write(lines), pdf());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

TEST_F(PrintRender, FormUnderEveryPage)
{
    const QString form =
        write({"CR 15063", "TE 0100002031100100様式見出し", "BX 005000101000010005", "VL 01000010003000"}, "test.ovl");
    const QString ovl = write({"ST 002000", "TE 0100006031100100一枚目", "PE ", "TE 0100006031100100二枚目", "ED "});
    // The form is drawn under each data page, so its heading appears on both.
    const RenderedPdf r = renderOvl(ovl, pdf(), form);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.info.pages, 2);
    for (int page : {1, 2}) {
        const auto heading = findWord(r.words, "様式見出し", page);
        ASSERT_TRUE(heading) << page;
        EXPECT_NEAR(heading->xMinMm, columnMm(10), 0.5);
        EXPECT_GT(darkness(pdf(), page, columnMm(5), lineMm(5)), 128); // the box's left side
    }
}

// The delivered forms: alone on their paper, and under a report's data with the
// heading of a column above the field the report writes into it.
TEST_F(PrintRender, DeliveredFormsFrameTheReportsFields)
{
    struct FormCase {
        const char* form;
        const char* st;
        double widthMm, heightMm;
        const char* heading;
        double fieldX;  // where the report writes the column's field
        int fieldWidth; // columns
        double fieldY;
    };
    // Each case gives a delivered form, the paper its report uses, a heading the form prints, and
    // where the report writes the field under that heading.
    const FormCase cases[] = {
        {"VEK100p.ovl", "ST 011001", 364, 257, "教職調整額", 30, 10, 9.5},
        {"VEK100p.ovl", "ST 011001", 364, 257, "差引支給額", 191, 11, 55.5},
        {"VEK100p.ovl", "ST 011001", 364, 257, "級号", 14, 4, 9.5},
        {"VEK101p.ovl", "ST 011001", 364, 257, "支給合計", 133, 10, 9.5},
        {"VEK101p.ovl", "ST 011001", 364, 257, "通勤手当(非)", 58, 10, 8.5},
        {"Vek760p.ovl", "ST 002000", 210, 297, "5508", 46, 10, 10},
        {"Vek760p.ovl", "ST 002000", 210, 297, "5512", 82, 10, 48},
        {"Vek510p.Ovl", "ST 002001", 297, 210, "職員番号", 21, 7, 8},
        {"Vek510p.Ovl", "ST 002001", 297, 210, "カナ氏名", 53, 10, 42},
        {"VEK950p.OVL", "ST 011001", 364, 257, "コード", 5, 5, 10},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.heading);
        ASSERT_FALSE(deliveredForm(c.form).isEmpty());
        // With no command file the form alone gives one page, sized as its report's paper.
        const RenderedPdf alone = renderOvl({}, pdf("alone.pdf"), c.form);
        ASSERT_TRUE(alone.ok) << alone.error.toStdString();
        EXPECT_EQ(alone.info.pages, 1);
        EXPECT_NEAR(alone.info.widthMm, c.widthMm, 0.5);
        EXPECT_NEAR(alone.info.heightMm, c.heightMm, 0.5);
        EXPECT_TRUE(findWord(alone.words, QString::fromUtf8(c.heading)));

        const QString field = QString(c.fieldWidth, u'9');
        // x and y go in tenths, four digits each: fieldX 191 and fieldY 55.5 give TE 19100555.
        // Then come the fixed 31100100 and a field of nines as wide as the column.
        const QString te = QStringLiteral("TE %1%2")
                               .arg(static_cast<int>(c.fieldX * 10), 4, 10, QLatin1Char('0'))
                               .arg(static_cast<int>(c.fieldY * 10), 4, 10, QLatin1Char('0'))
            + QStringLiteral("31100100");
        const RenderedPdf data = renderOvl(write({c.st, te + field, "ED "}), pdf(), c.form);
        ASSERT_TRUE(data.ok) << data.error.toStdString();
        const auto heading = findWord(data.words, QString::fromUtf8(c.heading));
        const auto value = findWord(data.words, field);
        ASSERT_TRUE(heading && value) << bool(heading) << bool(value) << te.toStdString();
        // The heading's middle lies within the field's width and its baseline more than half a
        // line above the field's, so the form's column sits over what the report writes.
        const double headingMiddle = (heading->xMinMm + heading->xMaxMm) / 2;
        EXPECT_GT(headingMiddle, value->xMinMm);
        EXPECT_LT(headingMiddle, value->xMaxMm);
        EXPECT_LT(baselineMm(*heading), baselineMm(*value) - lineMm(0.5));
    }
}

// The component as the reports use it: the PDF goes to the print folder, a
// failure is a message titled with the caption, OVL.TMP stays.
TEST_F(PrintRender, ComponentWritesPdfOrSaysWhy)
{
    // The fake seam records message boxes rather than showing them, and print.pdfs() lists the
    // PDFs written so far.
    ui::FakeMessageSeam seam;
    PrintToPdf print;
    // Program directory and print path both point at the temporary directory, so OVL.TMP and the
    // PDFs land there; both are cleared at the end.
    paths::setProgramDir(dir.path());
    gPrtPath() = dir.path();

    // prsPrtST and prsPrtED report whether OVL.TMP was begun and finished, and the CR and TE calls
    // between them add its lines.
    ASSERT_EQ(prsPrtST(11, 1), OvlStatus::Ok);
    prsPrtCR(Amount::fromInt(15), Amount::fromInt(6));
    prsPrtTE(Amount::fromInt(16), *Amount::parse(QStringLiteral("3.5")), 3, Amount::fromInt(1), 100, 100,
             "令和 6年 4月分");
    ASSERT_EQ(prsPrtED(), OvlStatus::Ok);

    printOvlFile("VEK100", "支給内訳書印刷", "");
    EXPECT_TRUE(seam.shown.empty()) << seam.texts().join("\n").toStdString();
    ASSERT_EQ(print.pdfs().size(), 1);
    // The PDF's name starts with the report id and an underscore, and its title is the caption.
    EXPECT_TRUE(QFileInfo(print.pdfs()[0]).fileName().startsWith("VEK100_"));
    EXPECT_EQ(pdfInfo(print.pdfs()[0]).title, "支給内訳書印刷");

    // A missing form: printed without it, said once.
    printOvlFile("VEK100", "支給内訳書印刷", "NoSuchForm.ovl");
    printOvlFile("VEK100", "支給内訳書印刷", "NOSUCHFORM.OVL");
    EXPECT_EQ(print.pdfs().size(), 3);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.last().text.contains("NoSuchForm.ovl"));
    EXPECT_EQ(seam.last().title, "支給内訳書印刷");

    // A damaged file: message, no PDF, the file left in place.
    seam.shown.clear();
    // Replaces OVL.TMP in the print folder with a file whose third line is unknown, which the
    // message names as 3 行目.
    write({"ST 011001", "TE 0010001031100100x", "XX", "ED "});
    printOvlFile("VEK100", "支給内訳書印刷", "");
    EXPECT_EQ(print.pdfs().size(), 3);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().title, "支給内訳書印刷");
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.contains("3 行目"));
    EXPECT_TRUE(QFile::exists(dir.filePath("OVL.TMP")));

    gPrtPath().clear();
    paths::setProgramDir({});
}

// ACTION=print hands the PDF file just written to the printer, with the caption
// as the job title; nothing is drawn a second time.
TEST_F(PrintRender, PrintActionSendsTheWrittenPdf)
{
    struct Sent {
        QString path;
        QString title;
        QByteArray bytes;
    };
    std::vector<Sent> sent;
    // The sender reads the file when called, so its bytes show the PDF was complete on disk at
    // hand-off. It answers success with 7 and no error.
    ui::setPdfPrintSender([&](const QString& path, const QString& title) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        sent.push_back({path, title, f.readAll()});
        return ui::PrintJobResult{true, 7, {}};
    });
    ui::FakeMessageSeam seam;
    PrintToPdf print;
    // With VEK_PRINT_ACTION set to print, printOvlFile passes the PDF it wrote to the sender.
    qputenv("VEK_PRINT_ACTION", "print");
    gPrtPath() = dir.path();
    write({"ST 002000", "TE 0100001031100100印刷", "ED "});
    printOvlFile("Vek760", "特殊勤務手当回数集計表印刷", "");
    ASSERT_EQ(print.pdfs().size(), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, print.pdfs()[0]);
    EXPECT_EQ(sent[0].title, "特殊勤務手当回数集計表印刷");
    QFile kept(print.pdfs()[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent[0].bytes, kept.readAll());
    EXPECT_TRUE(sent[0].bytes.startsWith("%PDF"));
    EXPECT_TRUE(seam.shown.empty());

    // A refused job: the message says why and where the PDF was kept.
    ui::setPdfPrintSender([](const QString&, const QString&) {
        return ui::PrintJobResult{false, 0, QStringLiteral("プリンタ PDF に印刷できません。")};
    });
    printOvlFile("Vek760", "特殊勤務手当回数集計表印刷", "");
    ASSERT_EQ(print.pdfs().size(), 2);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.last().title, "特殊勤務手当回数集計表印刷");
    EXPECT_EQ(seam.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(seam.last().text.contains("プリンタ PDF に印刷できません。"));
    EXPECT_TRUE(seam.last().text.contains(print.pdfs()[1]));

    // Clearing the sender and the print path keeps later tests free of this one.
    ui::setPdfPrintSender({});
    gPrtPath().clear();
}

// Through CUPS itself with no print service to reach: no job, a message that
// says so, and no wait.
TEST_F(PrintRender, CupsWithoutAServiceRefusesTheJob)
{
    const QByteArray oldServer = qgetenv("CUPS_SERVER");
    const QByteArray oldDest = qgetenv("LPDEST");
    const QByteArray oldPrinter = qgetenv("PRINTER");
    // CUPS_SERVER points at a socket that does not exist, and LPDEST and PRINTER are cleared so no
    // destination comes from the environment.
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // A file holding only a PDF header line serves as the job.
    const QString file = write({"%PDF-1.4"}, QStringLiteral("job.pdf"));
    const ui::PrintJobResult result = ui::printPdfThroughCups(file, QStringLiteral("支給内訳書印刷"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // A missing file fails too, and its name appears in the error.
    const ui::PrintJobResult missing = ui::printPdfThroughCups(dir.filePath(QStringLiteral("none.pdf")), {});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.pdf")));
    // Variables are restored as found. isNull separates one that was unset, which is unset again,
    // from one that was set, even to an empty value.
    for (auto [name, old] : {std::pair{"CUPS_SERVER", oldServer}, {"LPDEST", oldDest}, {"PRINTER", oldPrinter}}) {
        if (old.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, old);
        }
    }
}

} // namespace
