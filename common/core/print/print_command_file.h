#pragma once

// The print command file OVL.TMP: one command a line, code page 932, CR LF. A
// report writes ST first (which starts the file), CR, the lines of each page
// with PE before every further page, and ED last (which finishes the file);
// then it hands the folder to the print component.
//
// The file is written under a temporary name and takes the name OVL.TMP at ED,
// so it is complete or absent. A failure (folder not writable, disk full, a
// character code page 932 cannot hold, a line without an open file) is kept:
// every later line until the next ST returns it, so a report can test ED alone
// and must not print when it is not Ok.

#include "amount.h"
#include "message.h"

#include <QString>

#include <cstdint>

namespace vek {

enum class OvlStatus {
    Ok,
    CannotCreate, // the file could not be created in gPrtPath
    CannotWrite,  // writing or finishing the file failed
    NotEncodable, // a text holds a character that code page 932 cannot hold
    NotOpen,      // a line other than ST without an open file
};

inline constexpr char16_t kOvlFileName[] = u"OVL.TMP";

// The folder of the file. Empty, as every program starts, is the program folder:
// every report writes and prints OVL.TMP there (tests point it elsewhere).
QString& gPrtPath();
// The folder OVL.TMP goes to: gPrtPath(), or the program folder when it is empty.
// The one place that decides it, for the writer and the print component alike.
QString ovlFolder();

// Mode 1 starts the file anew and writes the line, 2 and 3 write it, 4 writes it
// and finishes the file; any other mode does nothing.
OvlStatus prsOvlWrite(Amount mode, const QString& line);

// "ST " a (3 digits) b (3 digits); starts the file.
OvlStatus prsPrtST(std::int32_t a, std::int32_t b);
// "CR " a (2 digits) b (2 digits) "3".
OvlStatus prsPrtCR(Amount a, Amount b);
// "TE " x, y in tenths (4 digits each), font (1), pattern (1), width (3),
// height (3), then the text; control characters of the text become blanks.
OvlStatus prsPrtTE(Amount x, Amount y, std::int32_t font, Amount pattern, std::int16_t width, std::int16_t height,
                   const QString& text);
// "HL " a, b, c in tenths (4 each), d (2), e (1), f, g, h, i in tenths (4 each).
OvlStatus prsPrtHL(Amount a, Amount b, Amount c, Amount d, Amount e, Amount f, Amount g, Amount h, Amount i);
// "PE " before every further page.
OvlStatus prsPrtPE();
// "ED "; finishes the file.
OvlStatus prsPrtED();

// The line texts themselves (what the procedures above write).
QString stLine(std::int32_t a, std::int32_t b);
QString crLine(Amount a, Amount b);
QString teLine(Amount x, Amount y, std::int32_t font, Amount pattern, std::int16_t width, std::int16_t height,
               const QString& text);
QString hlLine(Amount a, Amount b, Amount c, Amount d, Amount e, Amount f, Amount g, Amount h, Amount i);

// The message a report shows for a failed print command file (critical; the
// print run stops).
Message ovlFailureMessage(OvlStatus status, const QString& title);

// Drops an unfinished file (tests, and a report that stops half-way).
void ovlAbandon();

} // namespace vek
