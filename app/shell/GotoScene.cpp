#include "app/shell/GotoScene.h"

#include "platform/core/Engine.h"

OKAVEL_REGISTER(GotoScene)

void GotoScene::onClick() {
    Okavel::Engine::Current().LoadScene(Okavel::EnumToString(Start));
}
