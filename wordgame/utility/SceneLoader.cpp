#include "wordgame/utility/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(SceneLoader)

void SceneLoader::Describe(Okavel::TypeBuilder<SceneLoader>& t) {
    t.Field("canvasGroup", &SceneLoader::canvasGroup);
    t.Operation("LoadScene", &SceneLoader::StartLoad);
}

void SceneLoader::Awake() {
    if (!ClaimInstance()) return;
    if (!canvasGroup) canvasGroup = GetComponent<Okavel::CanvasGroup>();
    _listener =
        gameObject()->engine().AddSceneLoadedListener([this](const Okavel::SceneInfo&) { OnSceneLoaded(); });
}

void SceneLoader::OnDestroy() {
    if (IsInstance() && _listener) gameObject()->engine().RemoveSceneLoadedListener(_listener);
    ReleaseInstance();
}

void SceneLoader::Load(const std::string& sceneName) {
    if (instance) {
        instance->StartLoad(sceneName);
        return;
    }
    if (Okavel::Engine::HasCurrent() && !sceneName.empty()) Okavel::Engine::Current().LoadScene(sceneName);
}

void SceneLoader::StartLoad(std::string sceneName) {
    // The routine is owned by this component, so the object must be live first.
    // A second request (a quick double tap) replaces the first rather than racing it.
    gameObject()->engine().StopRoutines(this);
    gameObject()->SetActive(true);
    gameObject()->engine().StartRoutine(this, LoadScene(std::move(sceneName)));
}

Okavel::Routine SceneLoader::LoadScene(std::string sceneName) {
    gameObject()->SetActive(true);
    co_await Okavel::Wait::NextFrame();
    if (sceneName.empty()) co_return;
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        co_await CanvasFade(FadeType::FADE_IN);
    }
    gameObject()->engine().LoadScene(sceneName);
}

Okavel::Routine SceneLoader::CanvasFade(FadeType fadeType) {
    if (!canvasGroup) co_return;
    canvasGroup->blocksRaycasts = true;
    const float step = fadeType == FadeType::FADE_IN ? 0.1f : -0.1f;
    constexpr double delay = 0.03;
    auto unfinished = [&] {
        return fadeType == FadeType::FADE_IN ? canvasGroup->alpha < 1 : canvasGroup->alpha > 0;
    };
    while (canvasGroup && unfinished()) {
        co_await Okavel::Wait::Seconds(delay);
        if (!canvasGroup) co_return;
        // Rounded to tenths so ten steps land exactly on 0 or 1.
        const float next = std::round((canvasGroup->alpha + step) * 10) / 10;
        canvasGroup->alpha = std::clamp(next, 0.0f, 1.0f);
    }
    if (!canvasGroup) co_return;
    canvasGroup->blocksRaycasts = false;
    if (fadeType == FadeType::FADE_OUT) gameObject()->SetActive(false);
}

void SceneLoader::OnSceneLoaded() {
    if (!canvasGroup) return;
    gameObject()->engine().StopRoutines(this);
    gameObject()->SetActive(true);
    canvasGroup->alpha = 1;
    gameObject()->engine().StartRoutine(this, CanvasFade(FadeType::FADE_OUT));
}

} // namespace Brightwell::Quorrel::Utility
