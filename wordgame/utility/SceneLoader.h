#pragma once
// Every scene change of the word game: the overlay fades in to cover the
// screen, the scene loads, and the overlay fades out again once it is there.
// One loader lives for the whole run; a later copy removes itself.
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace Brightwell::Quorrel::Utility {

class SceneLoader : public Okavel::Singleton<SceneLoader, true> {
    OKAVEL_COMPONENT(SceneLoader, Okavel::Component)
public:
    enum class FadeType { FADE_IN = 0, FADE_OUT = 1 };

    Okavel::Ref<Okavel::CanvasGroup> canvasGroup;

    Okavel::Routine LoadScene(std::string sceneName);
    Okavel::Routine CanvasFade(FadeType fadeType);
    void OnSceneLoaded();

    // Starts LoadScene on the live loader; without one the engine loads at once.
    static void Load(const std::string& sceneName);

    static void Describe(Okavel::TypeBuilder<SceneLoader>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartLoad(std::string sceneName);
    int _listener = 0;
};

} // namespace Brightwell::Quorrel::Utility
