#pragma once

// The module values the common procedures leave for their callers: the name
// slots, era rows and era results of the name table, the byte counts of the last
// disk check and the folder of the print command file. One state serves the
// process; the old accessors (nameTable(), diskCounts(), gPrtPath()) reach into it.
//
// A test that must start from a fresh process's values creates its own:
//
//   vek::ScopedModuleState fresh;               // installed until the end of the scope
//   vek::nameTable().gNameTbl[0];               // blank
//   fresh.state().prtPath = dir.path();         // same as gPrtPath() = dir.path()

#include "name_table.h"
#include "removable_media.h"

#include <QString>

namespace vek {

struct ModuleState {
    NameTableState names; // nameTable()
    DiskCounts disk;      // diskCounts()
    QString prtPath;      // gPrtPath(): folder of OVL.TMP, empty = program folder
};

// The state in use.
ModuleState& moduleState();

// Installs a fresh state for its life; the one before comes back afterwards.
// Scopes nest; they are for one thread, as the programs are.
class ScopedModuleState {
public:
    ScopedModuleState();
    ~ScopedModuleState();
    ScopedModuleState(const ScopedModuleState&) = delete;
    ScopedModuleState& operator=(const ScopedModuleState&) = delete;

    ModuleState& state() { return state_; }

private:
    ModuleState state_;
    ModuleState* previous_;
};

} // namespace vek
