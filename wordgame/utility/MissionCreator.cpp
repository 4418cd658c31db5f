#include "wordgame/utility/MissionCreator.h"

#include "platform/core/ProcessState.h"

namespace Brightwell::Quorrel::Utility {

namespace {
[[maybe_unused]] const bool groupsParentReset = Okavel::ProcessState::AddReset(
    Okavel::ProcessState::Stage::Users, "word game's group list", [] { MissionCreator::groupsParent = nullptr; });
} // namespace

OKAVEL_REGISTER(MissionCreator)

} // namespace Brightwell::Quorrel::Utility
