#include "platform/desktop/RegisterTypes.h"

#include "platform/ui/RegisterTypes.h"

namespace Okavel::Desktop {

// Each defined beside its drawer or effect by OKAVEL_GRAPHIC_DRAWER / OKAVEL_MATERIAL_EFFECT.
void RegisterImageDrawer();
void RegisterRawImageDrawer();
void RegisterTextDrawer();
void RegisterOutlineEffect();

void RegisterTypes() {
    Okavel::Ui::RegisterTypes();
    RegisterImageDrawer();
    RegisterRawImageDrawer();
    RegisterTextDrawer();
    RegisterOutlineEffect();
}

} // namespace Okavel::Desktop
