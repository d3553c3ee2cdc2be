// The module state the common procedures leave for their callers.

#include "module_state.h"
#include "name_table.h"
#include "print_command_file.h"
#include "removable_media.h"

#include <gtest/gtest.h>

using namespace vek;

namespace {

TEST(ModuleStateTest, AScopedStateStartsFreshAndTheOldOneComesBack)
{
    gPrtPath() = QStringLiteral("/outer");
    nameTable().gNameTbl[0] = QStringLiteral("outer");
    diskCounts().gDiskFree = 5;
    {
        // For its lifetime the scope swaps in a default ModuleState. The globals reached through
        // gPrtPath, nameTable and diskCounts read as empty, writes land in fresh.state(), and the
        // outer values come back when it is destroyed.
        ScopedModuleState fresh;
        EXPECT_TRUE(gPrtPath().isEmpty());
        EXPECT_EQ(nameTable().gNameTbl[0].trimmed(), QString());
        EXPECT_EQ(diskCounts().gDiskFree, 0);
        gPrtPath() = QStringLiteral("/inner");
        EXPECT_EQ(fresh.state().prtPath, QStringLiteral("/inner"));
    }
    EXPECT_EQ(gPrtPath(), QStringLiteral("/outer"));
    EXPECT_EQ(nameTable().gNameTbl[0], QStringLiteral("outer"));
    EXPECT_EQ(diskCounts().gDiskFree, 5);
    // Clears the global state so the "/outer" values set above do not reach later tests.
    moduleState() = ModuleState{};
}

} // namespace
