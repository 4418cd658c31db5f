#include "wordgame/utility/Destroy.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(Destroy)

void Destroy::Describe(Okavel::TypeBuilder<Destroy>& t) {
    t.Field("time", &Destroy::time);
}

void Destroy::Start() {
    gameObject()->engine().Destroy(gameObject(), time);
}

} // namespace Brightwell::Quorrel::Utility
