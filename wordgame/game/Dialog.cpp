#include "wordgame/game/Dialog.h"

#include "wordgame/game/BlackArea.h"
#include "wordgame/game/SceneStartup.h"
#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/AudioSources.h"

#include "platform/core/GameObject.h"

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;

OKAVEL_REGISTER(Dialog)

void Dialog::Describe(Okavel::TypeBuilder<Dialog>& t) {
    t.Field("animator", &Dialog::animator);
    t.Field("visible", &Dialog::visible);
    t.Operation("Show", &Dialog::Show);
    t.Operation("Hide", &Dialog::Hide);
}

void Dialog::Awake() {
    if (!animator) animator = GetComponent<Okavel::Animator>();
}

void Dialog::Show(bool playClickSFX) {
    gameObject()->SetActive(true);
    if (playClickSFX) AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
    BlackArea::ShowIfPresent();
    if (animator) {
        animator->SetBool("Off", false);
        animator->SetTrigger("On");
    }
    visible = true;
}

void Dialog::Hide(bool playClickSFX) {
    if (playClickSFX) AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
    BlackArea::HideIfPresent();
    if (animator) {
        animator->SetBool("On", false);
        animator->SetTrigger("Off");
    }
    visible = false;
    AdPackage::AdLayer::HideAdvertisements();
    SceneStartup::ShowAd();
    if (!animator) gameObject()->SetActive(false);
}

} // namespace Brightwell::Quorrel::Game
