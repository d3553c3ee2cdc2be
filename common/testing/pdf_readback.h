#pragma once

// Rendering print command files to PDF in tests and reading the PDF back with
// poppler's pdfinfo and pdftotext. Rendering needs a QGuiApplication: use these
// in GUI tests (vek_add_test ... GUI) linked with vek_testing.
//
//   auto pdf = vek::testing::renderOvl(ovlPath, dir.filePath("out.pdf"), "VEK100p.ovl");
//   ASSERT_TRUE(pdf.ok) << pdf.error;
//   EXPECT_EQ(pdf.info.pages, 3);
//   auto word = vek::testing::findWord(pdf.words, "1,234");
//   ASSERT_TRUE(word);
//   EXPECT_NEAR(word->xMinMm, vek::testing::columnMm(18 + 3), 0.5);     // x 18, three blanks
//   EXPECT_NEAR(vek::testing::baselineMm(*word), vek::testing::lineMm(9.5), 0.5);
//
//   vek::testing::PrintToPdf print;          // the real print component, PDFs into a temp folder
//   ...run the report (it calls printOvlFile)...
//   ASSERT_EQ(print.pdfs().size(), 1);

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace vek::testing {

// pdfinfo: page count, size of the first page in millimetres, title.
struct PdfInfo {
    bool ok = false;
    int pages = 0;
    double widthMm = 0;
    double heightMm = 0;
    QString title;
};
PdfInfo pdfInfo(const QString& pdf);

// One word of pdftotext -bbox, in millimetres from the page's top left corner.
struct PdfWord {
    int page = 0; // 1-based
    QString text;
    double xMinMm = 0, yMinMm = 0, xMaxMm = 0, yMaxMm = 0;
};
std::vector<PdfWord> pdfWords(const QString& pdf);
// pdftotext -layout of all pages (page = 0) or of one page.
QString pdfText(const QString& pdf, int page = 0);

// The first word with exactly this text (on the page, when page is not 0).
std::optional<PdfWord> findWord(const std::vector<PdfWord>& words, const QString& text, int page = 0);
// Every word with exactly this text.
std::vector<PdfWord> findWords(const std::vector<PdfWord>& words, const QString& text, int page = 0);
// The text baseline of a word drawn in the print font: the bottom of its box
// (the print font states no descent), within a hundredth of a millimetre.
double baselineMm(const PdfWord& word);

// Print command units to millimetres (without offsets): column x and line y at
// the pitch (15 characters and 6 lines per inch unless the file's CR says else).
inline double columnMm(double x, double cpi = 15)
{
    return x * 25.4 / cpi;
}
inline double lineMm(double y, double lpi = 6)
{
    return y * 25.4 / lpi;
}

// The path of a delivered overlay form by bare name (the program folder's forms
// folder of the build); empty when there is none.
QString deliveredForm(const QString& name);
// Makes `folder` the program folder, with a copy of the delivered forms (the
// print file OVL.TMP then goes there too); false when the forms were not copied.
bool useProgramFolderWithForms(const QString& folder);

// The rules (HL, VL and the sides of BX) of a form or a print command file in
// millimetres from the sheet's top left corner (no offsets), each with half its
// pen width; page 0 for a form's rules (under every page), else the page of the
// print file they stand on.
struct PdfRule {
    int page = 0;
    double x1Mm = 0, y1Mm = 0, x2Mm = 0, y2Mm = 0;
    double halfPenMm = 0;
};
std::vector<PdfRule> rulesOf(const QString& path, bool form);

// The words whose box comes nearer to a rule than clearanceMm (beyond the rule's
// pen), one line each ("page 2 '12,345' x 40.1-53.6 y 12.0-15.0 on rule ..."),
// for a failure message; empty when every word keeps clear of every rule.
QStringList wordsOnRules(const std::vector<PdfWord>& words, const std::vector<PdfRule>& rules,
                         double clearanceMm = 0.1);

// A print command file rendered to a PDF and read back.
struct RenderedPdf {
    bool ok = false;
    QString error;        // the renderer's message when ok is false
    QStringList warnings; // e.g. a paper that is not known
    PdfInfo info;
    std::vector<PdfWord> words;
};
// form: "" for none, a bare name of a delivered form, or a path to a form file.
RenderedPdf renderOvl(const QString& ovlPath, const QString& pdfPath, const QString& form = {});

// For its life: reports print through the real print component into a temporary
// folder, with the action "none" (no viewer, no printer). When VEK_INI_DIR is not
// set (no database fixture), a temporary settings folder is used. Messages go
// through whatever message seam the test installed.
class PrintToPdf {
public:
    // programName: the started program's name that names the PDFs (as the entry routine gives it).
    explicit PrintToPdf(const QString& programName = {});
    ~PrintToPdf();
    PrintToPdf(const PrintToPdf&) = delete;
    PrintToPdf& operator=(const PrintToPdf&) = delete;

    QString folder() const;
    // The PDF files made so far, oldest first.
    QStringList pdfs() const;

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> oldIniDir_;
    std::optional<QByteArray> oldAction_;
    bool ownIniDir_ = false;
    QString oldFolder_;
};

} // namespace vek::testing
