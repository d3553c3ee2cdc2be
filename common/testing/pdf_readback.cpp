/*
 * Reads PDFs back through poppler's pdfinfo and pdftotext, which run as child processes, and
 * converts their point values to millimetres. Rules come from the program's own PrintFileReader
 * and PrintLayout, so rulesOf and wordsOnRules compare what the layout drew with where pdftotext
 * found each word. renderOvl runs the render path, then both readers. While it lives, PrintToPdf
 * redirects VEK_INI_DIR, VEK_PRINT_ACTION and the PRINT/FOLDER setting to its temporary folder and
 * restores them in its destructor. The program folder's forms are found through
 * VEK_TEST_PROGRAM_DIR.
 */
#include "pdf_readback.h"

#include "app_paths.h"
#include "ini_file.h"
#include "overlay_form.h"
#include "overlay_print_component.h"
#include "print_component.h"
#include "print_file_reader.h"
#include "print_page_layout.h"
#include "print_renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace vek::testing {
namespace {

// There are 72 points and 25.4 mm to the inch. Example: 595 pt × 0.3528 ≈ 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// Ascent and descent of the print font as the PDF states them (em parts): a
// word's box ends at its baseline.
constexpr double kAscent = 0.88;
constexpr double kDescent = 0.001;

// ok is true only when the process finishes within 60 seconds, exits normally and exits with code
// 0. A program that cannot start never finishes, so ok is false.
QString run(const QString& program, const QStringList& args, bool* ok)
{
    QProcess p;
    p.start(program, args);
    *ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// &amp; is replaced last, so "&amp;lt;" becomes the text "&lt;" and not "<".
QString xmlUnescape(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

} // namespace

PdfInfo pdfInfo(const QString& pdf)
{
    PdfInfo info;
    bool ok = false;
    const QString out = run(QStringLiteral("pdfinfo"), {pdf}, &ok);
    // On failure the info keeps ok false and zero pages.
    if (!ok) {
        return info;
    }
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            // mid(6) skips the six characters of "Pages:". "Title:" is six characters long as
            // well.
            info.pages = line.mid(6).trimmed().toInt();
        } else if (line.startsWith(QStringLiteral("Title:"))) {
            info.title = line.mid(6).trimmed();
        } else if (line.startsWith(QStringLiteral("Page size:"))) {
            // Example: "Page size: 595.276 x 841.89 pts" gives 210.0 by 297.0 mm.
            static const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
            const auto m = size.match(line);
            if (m.hasMatch()) {
                info.widthMm = m.captured(1).toDouble() * kMmPerPoint;
                info.heightMm = m.captured(2).toDouble() * kMmPerPoint;
            }
        }
    }
    // ok means pdfinfo ran; a field whose line is missing stays at its default.
    info.ok = true;
    return info;
}

std::vector<PdfWord> pdfWords(const QString& pdf)
{
    std::vector<PdfWord> words;
    bool ok = false;
    const QString out = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &ok);
    if (!ok) {
        return words;
    }
    // Each output line is matched on its own, so a word element has to sit on one line.
    static const char* pattern =
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re";
    static const QRegularExpression word(QString::fromUtf8(pattern));
    // The count starts at 0 and goes up on each "<page " line, so the first page's words get page
    // 1.
    int page = 0;
    for (const QString& line : out.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("<page "))) {
            ++page;
            continue;
        }
        const auto m = word.match(line);
        if (m.hasMatch()) {
            words.push_back(PdfWord{page, xmlUnescape(m.captured(5)), m.captured(1).toDouble() * kMmPerPoint,
                                    m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                                    m.captured(4).toDouble() * kMmPerPoint});
        }
    }
    return words;
}

QString pdfText(const QString& pdf, int page)
{
    QStringList args{QStringLiteral("-layout")};
    // Page 0 leaves out -f and -l, so every page is converted. Otherwise first and last page are
    // both the given page.
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    }
    args << pdf << QStringLiteral("-");
    bool ok = false;
    return run(QStringLiteral("pdftotext"), args, &ok);
}

std::vector<PdfWord> findWords(const std::vector<PdfWord>& words, const QString& text, int page)
{
    std::vector<PdfWord> found;
    for (const PdfWord& w : words) {
        // The text must match exactly, case included. Page 0 matches every page.
        if (w.text == text && (page == 0 || w.page == page)) {
            found.push_back(w);
        }
    }
    return found;
}

std::optional<PdfWord> findWord(const std::vector<PdfWord>& words, const QString& text, int page)
{
    const auto found = findWords(words, text, page);
    if (found.empty()) {
        return std::nullopt;
    }
    // The first match in the order of words, which is pdftotext's reading order.
    return found.front();
}

double baselineMm(const PdfWord& word)
{
    // The descent share of the box height is taken off its bottom. Example: a box from 12.0 to
    // 15.0 mm loses 3 × 0.001 / 0.881 ≈ 0.0034 mm, giving a baseline near 14.997 mm.
    return word.yMaxMm - (word.yMaxMm - word.yMinMm) * kDescent / (kAscent + kDescent);
}

std::vector<PdfRule> rulesOf(const QString& path, bool form)
{
    std::vector<PdfRule> rules;
    PrintFileReader reader(path, form ? PrintFileReader::Grammar::Form : PrintFileReader::Grammar::PrintFile);
    // An unreadable file gives no rules.
    if (!reader.open()) {
        return rules;
    }
    PrintLayout layout;
    // A form's rules stay on page 0 and are checked against every page. A print file's pages count
    // from 1, and the count moves on each time the layout hands back a finished page.
    int page = form ? 0 : 1;
    auto add = [&](const LaidPage& laid) {
        for (const LaidLine& l : laid.lines) {
            // The pen is taken as at least 0.1 mm, so a line without thickness still reaches 0.05
            // mm to each side.
            const double half = std::max(l.thicknessMm, 0.1) / 2;
            // A box becomes its four sides: top at y1, bottom at y2, left at x1 and right at x2.
            if (l.kind == LaidLine::Kind::Box) {
                rules.push_back({page, l.x1Mm, l.y1Mm, l.x2Mm, l.y1Mm, half});
                rules.push_back({page, l.x1Mm, l.y2Mm, l.x2Mm, l.y2Mm, half});
                rules.push_back({page, l.x1Mm, l.y1Mm, l.x1Mm, l.y2Mm, half});
                rules.push_back({page, l.x2Mm, l.y1Mm, l.x2Mm, l.y2Mm, half});
            } else {
                rules.push_back({page, l.x1Mm, l.y1Mm, l.x2Mm, l.y2Mm, half});
            }
        }
    };
    while (const auto command = reader.next()) {
        if (const auto laid = layout.take(*command)) {
            add(*laid);
            page += form ? 0 : 1;
        }
    }
    // What the layout still holds after the last command lands on the page after the last finished
    // one. Example: after two finished pages of a print file it goes to page 3.
    add(layout.takeRest());
    return rules;
}

QStringList wordsOnRules(const std::vector<PdfWord>& words, const std::vector<PdfRule>& rules, double clearanceMm)
{
    QStringList found;
    for (const PdfWord& w : words) {
        for (const PdfRule& r : rules) {
            // Rules with page 0 apply to every page.
            if (r.page != 0 && r.page != w.page) {
                continue;
            }
            const double reach = r.halfPenMm + clearanceMm;
            const double left = std::min(r.x1Mm, r.x2Mm) - reach;
            const double right = std::max(r.x1Mm, r.x2Mm) + reach;
            const double top = std::min(r.y1Mm, r.y2Mm) - reach;
            const double bottom = std::max(r.y1Mm, r.y2Mm) + reach;
            // The rule's extent is grown by half the pen plus the clearance, and any strict
            // overlap counts. Example: a rule at y 50 with half pen 0.05 and clearance 0.1 covers
            // y 49.85 to 50.15, so a word ending at y 49.9 touches it.
            if (w.xMinMm < right && w.xMaxMm > left && w.yMinMm < bottom && w.yMaxMm > top) {
                found << QStringLiteral("page %1 '%2' x %3-%4 y %5-%6 on rule (%7, %8)-(%9, %10)")
                             .arg(w.page)
                             .arg(w.text)
                             .arg(w.xMinMm, 0, 'f', 2)
                             .arg(w.xMaxMm, 0, 'f', 2)
                             .arg(w.yMinMm, 0, 'f', 2)
                             .arg(w.yMaxMm, 0, 'f', 2)
                             .arg(r.x1Mm, 0, 'f', 2)
                             .arg(r.y1Mm, 0, 'f', 2)
                             .arg(r.x2Mm, 0, 'f', 2)
                             .arg(r.y2Mm, 0, 'f', 2);
                // Each word is listed at most once, on the first rule it touches.
                break;
            }
        }
    }
    return found;
}

QString deliveredForm(const QString& name)
{
    // When VEK_TEST_PROGRAM_DIR is not set, the program's own folder is used.
    const QString programDir = qEnvironmentVariable("VEK_TEST_PROGRAM_DIR", paths::programDir());
    const FormLookup found = findOverlayForm(programDir + QStringLiteral("/forms"), name);
    return found.result == FormLookup::Result::Found ? found.path : QString();
}

bool useProgramFolderWithForms(const QString& folder)
{
    // Once one copy fails, && skips the rest.
    const QDir forms(qEnvironmentVariable("VEK_TEST_PROGRAM_DIR") + QStringLiteral("/forms"));
    const QDir target(folder);
    bool copied = target.mkpath(QStringLiteral("forms"));
    for (const QString& name : forms.entryList(QDir::Files)) {
        copied = copied && QFile::copy(forms.filePath(name), target.filePath(QStringLiteral("forms/") + name));
    }
    // The program folder changes even when the copy failed, so a false result still leaves it set.
    paths::setProgramDir(folder);
    return copied;
}

RenderedPdf renderOvl(const QString& ovlPath, const QString& pdfPath, const QString& form)
{
    RenderedPdf out;
    QString formPath;
    if (!form.isEmpty()) {
        // A path to an existing file is used as given. Any other name is looked up among the
        // delivered forms.
        formPath = QFileInfo(form).isFile() ? form : deliveredForm(form);
        if (formPath.isEmpty()) {
            out.error = QStringLiteral("no form ") + form;
            return out;
        }
    }
    QString formError;
    const ui::RenderJob job = ui::makeRenderJob(ovlPath, formPath, {}, QFileInfo(ovlPath).fileName(), &formError);
    // A form error stops the run before anything is rendered.
    if (!formError.isEmpty()) {
        out.error = formError;
        return out;
    }
    const ui::RenderResult result = ui::renderToPdf(job, pdfPath);
    out.ok = result.ok;
    out.error = result.error;
    out.warnings = result.warnings;
    // Info and words are read only from a PDF that was made.
    if (result.ok) {
        out.info = pdfInfo(pdfPath);
        out.words = pdfWords(pdfPath);
    }
    return out;
}

PrintToPdf::PrintToPdf(const QString& programName)
{
    // An existing settings folder is kept and its value remembered. Otherwise a temporary "ini"
    // folder serves for this object's life.
    if (qEnvironmentVariableIsSet("VEK_INI_DIR")) {
        oldIniDir_ = qgetenv("VEK_INI_DIR");
    } else {
        ownIniDir_ = true;
        QDir().mkpath(dir_.filePath(QStringLiteral("ini")));
        qputenv("VEK_INI_DIR", QFile::encodeName(dir_.filePath(QStringLiteral("ini"))));
    }
    if (qEnvironmentVariableIsSet("VEK_PRINT_ACTION")) {
        oldAction_ = qgetenv("VEK_PRINT_ACTION");
    }
    // The old action is remembered, and "none" is set in both cases.
    qputenv("VEK_PRINT_ACTION", "none");
    const QString ini = paths::settingsIni(QStringLiteral("VEK.INI"));
    // The old PRINT/FOLDER value (empty when missing) is saved, then replaced with the temporary
    // pdf folder.
    oldFolder_ = IniFile::read(ini, QStringLiteral("PRINT"), QStringLiteral("FOLDER"), {});
    QDir().mkpath(folder());
    IniFile::write(ini, QStringLiteral("PRINT"), QStringLiteral("FOLDER"), folder());
    ui::installOverlayPrintComponent(programName);
}

PrintToPdf::~PrintToPdf()
{
    // The factory is cleared before the settings go back.
    setPrintComponentFactory({});
    // FOLDER is written back only to a settings folder this object did not make. Its own temporary
    // one is dropped together with the variable.
    if (!ownIniDir_) {
        IniFile::write(paths::settingsIni(QStringLiteral("VEK.INI")), QStringLiteral("PRINT"), QStringLiteral("FOLDER"),
                       oldFolder_);
        qputenv("VEK_INI_DIR", *oldIniDir_);
    } else {
        qunsetenv("VEK_INI_DIR");
    }
    if (oldAction_) {
        qputenv("VEK_PRINT_ACTION", *oldAction_);
    } else {
        qunsetenv("VEK_PRINT_ACTION");
    }
}

QString PrintToPdf::folder() const
{
    return dir_.filePath(QStringLiteral("pdf"));
}

QStringList PrintToPdf::pdfs() const
{
    QStringList files;
    // QDir::Time puts the newest first, and Reversed turns that into oldest first.
    const QFileInfoList entries =
        QDir(folder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& f : entries) {
        files << f.filePath();
    }
    return files;
}

} // namespace vek::testing
