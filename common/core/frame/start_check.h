#pragma once

// The pure part of a single-task program's start check: the command line text
// and what it asks for. The backdrop window (common/ui/frm_back.h) acts on it.

#include <QString>
#include <QStringList>

namespace vek::start {

// The command line as the program sees it: the arguments (without the program
// itself) joined by single blanks, blanks at both ends removed.
QString commandLineText(const QStringList& arguments);

// True when the line holds nothing but blanks: the program then ends silently
// (unless the backdrop option allows a blank line).
bool isBlankCommandLine(const QString& line);

// True when the line, blanks at both ends removed, ends with "@": the backdrop
// is shrunk to nothing. An "@" anywhere else has no effect.
bool hidesBackdrop(const QString& line);

// What the start check decides from the command line alone.
struct CommandLineCheck {
    bool endSilently = false;    // blank line and no option set
    bool shrinkBackdrop = false; // trailing "@"
};
CommandLineCheck checkCommandLine(const QString& line, int backOption);

} // namespace vek::start
