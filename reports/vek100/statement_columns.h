#pragma once

// The amount columns of a statement line and the totals kept for them.
//
// A line has two text rows; each column stands at a nominal x in one row with a
// number text of a fixed width. The tax column (x 168) is not in the table: it
// shows the income tax, or in December the year-end adjustment.

#include "amount.h"

#include <array>

namespace vek100 {

struct AmountColumn {
    int x;     // nominal x (the text is written 5 units further left)
    int row;   // 1 or 2
    int width; // characters of the number text; 0 = an empty text, no amount
    const char* field;
    const char* addedField; // a second field added to the first, or nullptr
};

// Columns 1 to 23 (19: the empty text), then after the tax column 26 to 28.
inline constexpr std::array<AmountColumn, 23> kLeadingColumns{{
    {23, 2, 12, "KYURYO", "KTYOGK"}, {35, 2, 10, "STYOGK", nullptr}, {45, 2, 8, "CHIIKI", nullptr},
    {53, 2, 10, "KTOKUB", nullptr},  {63, 1, 10, "TUKINH", nullptr}, {63, 2, 10, "TUKINK", nullptr},
    {73, 2, 8, "JYUKYO", nullptr},   {81, 1, 8, "FUYOTE", nullptr},  {81, 2, 8, "TANSIN", nullptr},
    {89, 1, 8, "SYUKUH", "KISYUH"},  {89, 2, 8, "SYUKUK", "KISYUK"}, {97, 2, 8, "HEKICI", nullptr},
    {105, 2, 8, "HEKJUN", nullptr},  {113, 2, 8, "TOKGYO", nullptr}, {121, 1, 8, "JIDOU", nullptr},
    {121, 2, 8, "TAGAKU", nullptr},  {129, 1, 8, "ZANGYO", nullptr}, {129, 2, 8, "KYUJIT", nullptr},
    {137, 1, 0, nullptr, nullptr}, // the taxable amount is not printed
    {138, 2, 10, "SSIKYU", nullptr}, {149, 1, 10, "KENKO", nullptr}, {149, 2, 10, "KOSEI", nullptr},
    {159, 2, 8, "KOYOU", nullptr},
}};
inline constexpr std::array<AmountColumn, 3> kTrailingColumns{{
    {177, 2, 8, "MINZEI", nullptr},
    {185, 2, 11, "KOUGOK", nullptr},
    {196, 2, 11, "SASIHK", nullptr},
}};
inline constexpr int kTaxColumnX = 168;
inline constexpr int kTaxColumnWidth = 8;

// Print levels: one payment record, the department total, the block total.
enum Level { RecordLevel = 0, DepartmentLevel = 1, BlockLevel = 2 };

// Per level: the value of the current record (0), the department's sum (1) and
// the block's sum (2).
using LevelAmounts = std::array<vek::Amount, 3>;

struct StatementTotals {
    std::array<LevelAmounts, kLeadingColumns.size()> leading{};
    std::array<LevelAmounts, kTrailingColumns.size()> trailing{};
    LevelAmounts incomeTax{}; // SYOTOK
    LevelAmounts yearEnd{};   // NENFUS (level 0 only is printed)
    LevelAmounts refund{};    // sum of the positive NENFUS (levels 1 and 2)
    LevelAmounts shortage{};  // sum of the negated other NENFUS (levels 1 and 2)

    // Sets every entry of the levels from to to (0 to 2) to 0.
    void clear(int from, int to);
};

} // namespace vek100
