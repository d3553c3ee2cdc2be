#pragma once

// The function-key mode table: one flag per key F1 to F12 (index 0 to 11), set
// per screen mode by the programs whose main window has screen modes. A key of
// such a program acts only when its flag is on.

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vek {

inline constexpr int kPfKeyCount = 12;

using PfKeyFlags = std::array<bool, kPfKeyCount>;

// The table of the program; all off at start.
extern PfKeyFlags gPFKeyMode;

// Sets flag i on when modes[i] is exactly 1 and off for any other value (-1 and
// 2 leave it off). A list shorter than twelve entries is refused as a whole
// (false, the table unchanged); entries past the twelfth are ignored.
bool gnsSetPFKeyMode(std::span<const std::int16_t> modes, PfKeyFlags& table = gPFKeyMode);

// One key of a screen mode: its index (0 = F1 ... 11 = F12) and caption, two
// full-width characters with a full-width blank between ("終　了").
struct PfKeyCaption {
    int index = 0;
    QString caption;
};

// The keys of one screen mode, as a program declares them.
struct PfModeKeys {
    int mode = 0;
    std::vector<PfKeyCaption> keys;
};

// What a screen mode gives the twelve buttons: the captions (empty for the keys
// not in the mode) and the 0/1 flags handed to gnsSetPFKeyMode. A mode not in the
// table gives all captions empty and all flags 0; an index outside 0 to 11 is
// ignored.
struct PfModeLayout {
    std::array<QString, kPfKeyCount> captions;
    std::array<std::int16_t, kPfKeyCount> flags{};
};
PfModeLayout pfModeLayout(const std::vector<PfModeKeys>& table, int mode);

} // namespace vek
