#include "platform/ui/Collider2D.h"

namespace Okavel {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset);
    t.Field("isTrigger", &Collider2D::isTrigger);
}

OKAVEL_REGISTER(Collider2D)

} // namespace Okavel
