#pragma once
// Tells the advertisement layer which screen is showing, when the screen opens
// and whenever one of its dialogs closes.
#include "platform/core/Reflection.h"

namespace Brightwell::Quorrel::Game {

class SceneStartup : public Okavel::Component {
    OKAVEL_COMPONENT(SceneStartup, Okavel::Component)
public:
    static void ShowAd();

    static void Describe(Okavel::TypeBuilder<SceneStartup>& t) {
        t.Operation("ShowAd", &SceneStartup::ShowAdNow);
    }

protected:
    void Start() override { ShowAd(); }
    void OnDestroy() override;

private:
    void ShowAdNow() { ShowAd(); }
};

} // namespace Brightwell::Quorrel::Game
