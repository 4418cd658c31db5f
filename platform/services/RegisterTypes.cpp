#include "platform/services/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

namespace Okavel::Services {

void RegisterTypes() { Okavel::Core::RegisterTypes(); }

} // namespace Okavel::Services
