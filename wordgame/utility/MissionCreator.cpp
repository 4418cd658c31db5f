#include "wordgame/utility/MissionCreator.h"

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(MissionCreator)

} // namespace Brightwell::Quorrel::Utility
