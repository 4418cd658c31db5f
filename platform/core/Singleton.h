#pragma once
// The process-wide pattern: the first live instance becomes T::instance and,
// when asked, survives the scene changes of its area (the content folder it was
// made in); any later duplicate destroys its object at once. Derive as
//   class SceneLoader : public Singleton<SceneLoader, true>.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace Okavel {

template <class T, bool SurviveSceneChanges = true> class Singleton : public Component {
public:
    static inline T* instance = nullptr;

protected:
    // Derived classes that override Awake must call Singleton::Awake() first and
    // stop when it returns false.
    bool ClaimInstance() {
        if (instance && instance != this) {
            gameObject()->engine().DestroyImmediate(gameObject());
            return false;
        }
        instance = static_cast<T*>(this);
        // Process-wide for the scenes of its own area: another area's screens
        // start without it (its music, its fades, its names).
        if constexpr (SurviveSceneChanges) gameObject()->engine().KeepWithinArea(gameObject());
        return true;
    }
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override { ReleaseInstance(); }
    void ReleaseInstance() {
        if (instance == this) instance = nullptr;
    }
    bool IsInstance() const { return instance == this; }
};

} // namespace Okavel
