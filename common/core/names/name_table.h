#pragma once

// The name table of the environment database: one kind of names at a time in ten
// process-wide slots, the three era rows and the two premium values.
//
// The loader opens "VEKENV.INI"'s database and the table "名設定" on every call
// and closes both again. Its two failures come back as message values; the
// windows show them (common/ui/name_load.h) and go on.

#include "amount.h"
#include "message.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vek {

class clsTbAccess;

// Width of a name slot and of an era name; shorter texts are blank-padded, longer cut.
inline constexpr int kNameSlotWidth = 30;
inline constexpr int kEraNameWidth = 6;
inline constexpr int kEraLetterWidth = 1;

// The module values every caller reads after a load, process-wide.
struct NameTableState {
    NameTableState(); // blank slots and rows, start dates and results 0

    // Slot n holds name n + 1 of the kind loaded last (kind 5: the symbol in slot
    // 0, kind 6: the two representatives in slots 0 and 1).
    std::array<QString, 10> gNameTbl;
    // Era rows 1 to 3; index 0 is unused so that an index is the row's number.
    std::array<QString, 4> gNenKB; // letter, 1 character
    std::array<QString, 4> gNenKJ; // name, 6 characters
    std::array<Amount, 4> gNenST;  // start date yyyymmdd, 0 = row not in use
    // Results of the last prfEraDate.
    QString gWarekiKJ; // era name (6 characters)
    QString gWarekiKB; // era letter
    Amount gWarekiYMD; // era-relative date yymmdd
    // Kind 7: 1 - KENKO and 1 - KOSEI of the name table.
    Amount gKenkoPremium;
    Amount gKoseiPremium;
};

// The one state of the process.
NameTableState& nameTable();
// Back to the state of a fresh process (slots empty, rows and results cleared); for tests.
void resetNameTable();

// The texts of the loader's own failures (critical icon, empty title).
Message nameDbOpenFailedMessage();    // "VEKENV データベースのオープンに失敗しました。"
Message nameTableOpenFailedMessage(); // "名称設定テーブルのオープンに失敗しました。"

// Blanks the ten slots, then loads one kind (1 job types, 2 finance offices,
// 3 appointment reasons, 4 era rows, 5 symbol, 6 representatives, 7 premium
// values; any other kind loads nothing). The era rows and premium values change
// only by their own kinds. A failure to open the database or the table is
// returned as the message to show; an empty table is no failure.
std::optional<Message> prsNameLoad(std::int16_t kind);

// Copies the kind's fields of the first record of an open name table; a table
// without a record leaves everything as it is. Null fields read as blank or 0.
void prsNameRecRead(clsTbAccess& table, std::int16_t kind);

// The text without blanks (U+0020) at either end; other white space stays, as
// the original trim kept it.
QString trimBlanks(const QString& text);

// A text as a fixed-width slot: blanks around removed, blank-padded or cut to width.
QString fixedWidth(const QString& text, int width);

} // namespace vek
