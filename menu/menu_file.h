#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace vek::menu {

// The menu definition file ACTMNUD.001: 106 lines of fixed byte columns in code
// page 932. Line 1 holds the system title; then, for groups 1 to 5, one group line
// followed by its 20 item lines.
inline constexpr int kGroupCount = 7;     // groups 6 and 7 are never filled by the file
inline constexpr int kFileGroupCount = 5; // groups that have a line and a button
inline constexpr int kItemCount = 20;     // item slots per group
inline constexpr int kIconCount = 5;      // item pictures 0 to 4
inline constexpr int kMenuFileLines = 1 + kFileGroupCount * (1 + kItemCount);

struct MenuItem {
    QString caption; // first line, line break, second line (neither trimmed)
    QString command; // leading blanks removed; empty or blank = empty slot
    QString flag;    // leading blanks removed; "E" ends the menu after the start
    int icon = 0;    // picture 0 to 4

    // An empty slot shows no caption, is disabled and can never be run.
    bool isEmpty() const { return command.trimmed().isEmpty(); }
    bool endsMenu() const { return flag == QStringLiteral("E"); }
};

struct MenuDefinition {
    QString title;
    std::array<QString, kFileGroupCount> groupCaptions;
    std::array<std::array<MenuItem, kItemCount>, kGroupCount> items;
};

enum class MenuFileError {
    None,
    Missing,  // no such file or it cannot be read
    TooShort, // fewer than 106 lines
    BadText,  // a field is not valid code page 932 (for example a character cut in two)
    TooLong,  // a line far longer than the fixed columns: a damaged file
};

struct MenuFileResult {
    MenuDefinition menu;
    MenuFileError error = MenuFileError::None;
    int badLine = 0; // 1-based line of a BadText or TooLong error
};

// The file's name in the program folder, and its full path (found without regard
// to letter case; the plain name in the folder when there is none).
QString menuFileName();
QString menuFilePath(const QString& programDir);

// The caption of group button g (1 to 5): the name, a line break, "(Ｆg)" with g
// in full width.
QString groupCaption(const QString& name, int group);

// Cuts the raw lines of the file (line ends removed) into the definition; lines
// after the 106th are not read.
MenuFileResult parseMenuLines(const QList<QByteArray>& lines);
// Reads and parses the file at path.
MenuFileResult readMenuFile(const QString& path);

// The clerk's text for a failed read, naming the file.
QString menuFileErrorText(const MenuFileResult& result);

} // namespace vek::menu
