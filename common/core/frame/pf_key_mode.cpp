/*
 * Fills a function-key flag table from a per-key mode list, and builds the captions and 0/1 flags
 * of one screen mode from a program's mode table; a layout's flags can then be passed to
 * gnsSetPFKeyMode.
 */
#include "pf_key_mode.h"

namespace vek {

PfKeyFlags gPFKeyMode{};

bool gnsSetPFKeyMode(std::span<const std::int16_t> modes, PfKeyFlags& table)
{
    if (modes.size() < static_cast<std::size_t>(kPfKeyCount)) {
        return false;
    }
    for (int i = 0; i < kPfKeyCount; ++i) {
        table[static_cast<std::size_t>(i)] = modes[static_cast<std::size_t>(i)] == 1;
    }
    return true;
}

PfModeLayout pfModeLayout(const std::vector<PfModeKeys>& table, int mode)
{
    PfModeLayout layout;
    for (const PfModeKeys& entry : table) {
        if (entry.mode != mode) {
            continue;
        }
        for (const PfKeyCaption& key : entry.keys) {
            if (key.index < 0 || key.index >= kPfKeyCount) {
                continue;
            }
            layout.captions[static_cast<std::size_t>(key.index)] = key.caption;
            layout.flags[static_cast<std::size_t>(key.index)] = 1;
        }
        // Only the first entry with the mode counts; later entries with the same mode are ignored.
        break;
    }
    return layout;
}

} // namespace vek
