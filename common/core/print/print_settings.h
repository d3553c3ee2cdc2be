#pragma once

// Where printed reports go and what happens to them, from VEK.INI:
//   [PRINT]
//   FOLDER=/home/clerk/Documents/vek-print   the folder of the PDF files
//   ACTION=open | print | none               open in the desktop's viewer (default),
//                                            send to the default printer, or nothing
//   [PRINT.<program identifier>]             e.g. [PRINT.VEK100]
//   PAPER=A3|A4|A5|B4|B5|Letter|Legal  ORIENTATION=portrait|landscape
//   CPI=15  LPI=6                            characters and lines per inch
//   OFFSETX=0  OFFSETY=0                     millimetres added to every position
// VEK_PRINT_ACTION in the environment overrides ACTION (tests set none).

#include "print_page_layout.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vek {

enum class PrintAction { Open, Print, None };

struct PrintOutput {
    QString folder;
    PrintAction action = PrintAction::Open;
};

// [PRINT] of VEK.INI with the environment's override; the folder defaults to the
// documents folder's "vek-print".
PrintOutput readPrintOutput();
// The action named by a setting text; nothing for a text that names none.
std::optional<PrintAction> printActionFromText(const QString& text);

// [PRINT.<programId>] of VEK.INI. A value that cannot be read is left out and
// named in *ignored ("PRINT.VEK100 CPI=abc").
PrintOverrides readPrintOverrides(const QString& programId, QStringList* ignored = nullptr);

// The PDF file name of a run: the program identifier (characters other than
// letters, digits, "-", "_" and "." become "_") and the time,
// "VEK100_20261214_190501.pdf".
QString pdfFileName(const QString& programId, const QDateTime& when);

} // namespace vek
