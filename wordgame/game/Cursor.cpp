/*
 * Each frame the pointer's screen position becomes a world position for this object, and the
 * system pointer is kept hidden.
 */
#include "wordgame/game/Cursor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/SystemCursor.h"

#include <utility>

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(Cursor)

void Cursor::Describe(Okavel::TypeBuilder<Cursor>& t) {
    t.Field("isEnabled", &Cursor::isEnabled);
    t.Field("shadow", &Cursor::shadow);
}

void Cursor::SetShown(bool shown) {
    if (instance) instance->gameObject()->SetActive(shown);
}

bool Cursor::IsShown() {
    return instance && instance->gameObject()->activeSelf();
}

void Cursor::Start() {
    if (isEnabled) return;
    if (auto* graphic = GetComponent<Okavel::Graphic>()) graphic->SetEnabled(false);
    if (shadow) shadow->SetActive(false);
}

void Cursor::Update() {
    if (!isEnabled) return;
    Okavel::Camera* camera = Okavel::Camera::main();
    if (!camera) return;
    Okavel::Vector3 world = camera->ScreenToWorldPoint(Okavel::Input::mousePosition());
    world.z = 0;
    transform()->SetPosition(world);
    // The earlier visibility is read once, before the first hide; reading it on a later frame
    // would record this cursor's own hiding as the state to bring back.
    if (!_hidSystemPointer) {
        _systemPointerWasVisible = Okavel::SystemCursor::visible();
        _hidSystemPointer = true;
    }
    Okavel::SystemCursor::SetVisible(false);
}

void Cursor::OnDisable() {
    GiveBackSystemPointer();
}

void Cursor::OnDestroy() {
    GiveBackSystemPointer();
    Singleton::OnDestroy();
}

void Cursor::GiveBackSystemPointer() {
    // The exchange clears the flag, so when OnDisable and OnDestroy both come here the second call
    // does nothing, and a cursor enabled again records the pointer's state afresh.
    if (!std::exchange(_hidSystemPointer, false)) return;
    Okavel::SystemCursor::SetVisible(_systemPointerWasVisible);
}

} // namespace Brightwell::Quorrel::Game
