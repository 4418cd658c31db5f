#include "platform/ui/RectMask2D.h"

namespace Okavel {

OKAVEL_REGISTER(RectMask2D)

} // namespace Okavel
