#pragma once

// The layout of the prefecture and municipality source file: code page 932
// lines, comma separated without quoting. Line 1 carries the six titles; every
// further line whose first column reads as a number is a municipality with the
// six columns below (a prefecture's lines one after the other). The update
// reads the file by this layout and the sample data generator writes its
// sample file by it.

#include <QStringList>

namespace vek998 {

// The columns of a municipality line, counted from 1.
inline constexpr int kCodeColumn = 1;             // local government code: a number marks the line
inline constexpr int kPrefectureColumn = 2;       // prefecture code
inline constexpr int kMunicipalityColumn = 3;     // municipality code within the prefecture
inline constexpr int kNameColumn = 4;             // prefecture and municipality name; not read
inline constexpr int kPrefectureNameColumn = 5;   // prefecture name
inline constexpr int kMunicipalityNameColumn = 6; // municipality name
inline constexpr int kPrefectureColumnCount = 6;

// The six titles of the header line, column 1 first.
const QStringList& headerTitles();

} // namespace vek998
