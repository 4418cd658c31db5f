#pragma once
// The dimming backdrop behind the game screen's dialogs. Its object stays
// active so that it can be found; showing and hiding switch its image and
// whether it swallows taps.
#include "platform/core/Reflection.h"
#include "platform/core/Singleton.h"

namespace Brightwell::Quorrel::Game {

class BlackArea : public Okavel::Singleton<BlackArea, false> {
    OKAVEL_COMPONENT(BlackArea, Okavel::Component)
public:
    bool visible = false;

    void Show();
    void Hide();
    // For callers that may run without a backdrop in the scene.
    static void ShowIfPresent() {
        if (instance) instance->Show();
    }
    static void HideIfPresent() {
        if (instance) instance->Hide();
    }

    static void Describe(Okavel::TypeBuilder<BlackArea>& t);

protected:
    void Awake() override;

private:
    void Apply();
};

} // namespace Brightwell::Quorrel::Game
