#include "module_state.h"

namespace vek {

namespace {

ModuleState& processState()
{
    static ModuleState state;
    return state;
}

ModuleState* current = nullptr;

} // namespace

ModuleState& moduleState()
{
    return current ? *current : processState();
}

ScopedModuleState::ScopedModuleState() : previous_(current)
{
    current = &state_;
}

ScopedModuleState::~ScopedModuleState()
{
    current = previous_;
}

} // namespace vek
