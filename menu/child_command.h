#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vek::menu {

// What running a menu item's command does.
enum class CommandKind {
    Empty,  // blank: an empty slot, never run
    End,    // "/END": the menu ends
    Return, // "/RETURN": back to the first group
    Start,  // a program of the program folder
};
CommandKind commandKind(const QString& command);

// The child command line: the command with surrounding blanks removed, and " /X"
// appended when it holds no blank, so that a started program never gets an empty
// command line.
QString childCommandLine(const QString& command);

// The program name of a command line: its text up to the first blank.
QString programName(const QString& commandLine);

// The master restore program, after whose end the database upgrade check runs.
bool isMasterRestore(const QString& commandLine);

// An executable of the program folder with its arguments, started directly (never
// through a shell).
struct ChildLaunch {
    QString program;       // full path of the executable
    QStringList arguments; // the rest of the command line, split at blanks
    QString workingDir;    // the program folder
};

// Resolves a child command line against the program folder: the first word names
// the executable there (found without regard to letter case), the rest are its
// arguments. Nothing when the first word holds "/" or ".." (it could name a file
// outside the program folder) or no such executable exists.
std::optional<ChildLaunch> resolveChild(const QString& commandLine, const QString& programDir);

} // namespace vek::menu
