#pragma once

// The prefecture and municipality source file (its layout: prefecture_columns.h).
// Line 1 carries the six titles "コード", "都道府県", "市町村", "名称",
// "都道府県名", "市町村名"; every line whose first field reads as a number is a
// municipality; other lines are skipped. A prefecture row (municipality code 0,
// name one blank) goes before the first municipality of each run of lines of
// one prefecture.
//
// The whole file is read and checked before the table changes: a file that
// cannot be read, a damaged line (not code page 932, a NUL byte, far too long),
// a code that is no number or does not fit its 16-bit field, a municipality
// line cut short, or lines after the header none of which is a municipality
// (a damaged tail) is an error, and nothing is written. A file of the header
// alone empties the table.

#include "prefecture_columns.h"

#include "cp932_text.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace vek998 {

// True when fields 1 to 6 of the line are exactly the six titles.
bool isUpdateHeader(QStringView line);
// True when the file can be read and its first line is the header.
bool prfHeaderCheck(const QString& path);

// One row of the table 市町村.
struct PrefectureRow {
    int kencd = 0;
    int shicd = 0;
    QString kennam;
    QString shinam;
    int dspkbn = 1;

    bool operator==(const PrefectureRow&) const = default;
};

struct PrefectureFileError {
    enum class Kind {
        None,
        File,             // cannot be opened or read, or a damaged line (file)
        NotUpdateFile,    // the first line is not the header
        PrefectureCode,   // field 2 is no whole number of the 16-bit range (line, value; empty reads as 0)
        MunicipalityCode, // field 3 is no whole number of the 16-bit range (line, value)
        CutShort,         // a municipality line with fewer than six fields (line)
        NoMunicipality,   // lines after the header, none a municipality (line 2)
    };
    Kind kind = Kind::None;
    vek::TextFileError file;
    int line = 0;
    QString value;

    bool ok() const { return kind == Kind::None; }
    // The message text (exclamation icon): the reason and that nothing was changed.
    QString text() const;
};

struct PrefectureFile {
    // Lines of the file, the header and skipped lines included (the gauge's count).
    int lineCount = 0;
    // The rows each line adds, line 1 first (the header and skipped lines add none).
    std::vector<QList<PrefectureRow>> rowsByLine;
    PrefectureFileError error;
};

// Reads and checks the whole file. DSPKBN is 0 for the home prefecture, else 1
// (every row 1 when no home prefecture is set).
PrefectureFile readPrefectureFile(const QString& path, std::optional<int> homePrefecture);

// The text of "指定されたファイルは一括更新用データではありません。".
QString notUpdateFileText();

} // namespace vek998
