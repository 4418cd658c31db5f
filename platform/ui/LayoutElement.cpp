#include "platform/ui/LayoutElement.h"

namespace Okavel {

OKAVEL_REGISTER(LayoutElement)

} // namespace Okavel
