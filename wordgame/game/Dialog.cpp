/*
 * Show activates the panel, lets its buttons respond, raises the backdrop and starts the animator;
 * Hide blocks the buttons, drops the backdrop, starts the closing animation and calls for ads.
 * Both rely on the animator and canvas group that Awake looks up or adds.
 */
#include "wordgame/game/Dialog.h"

#include "wordgame/game/BlackArea.h"
#include "wordgame/game/SceneStartup.h"
#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/AudioSources.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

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
    // An animator assigned in the scene wins over one found on the object. It may still be null,
    // and Hide then switches the object off itself.
    if (!animator) animator = GetComponent<Okavel::Animator>();
    _group = GetComponent<Okavel::CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<Okavel::CanvasGroup>();
}

void Dialog::Show(bool playClickSFX) {
    gameObject()->SetActive(true);
    // Hide leaves the group non-interactable, so a panel opened a second time would ignore taps
    // without this.
    if (_group) _group->interactable = true;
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
    // While it closes the panel still covers what is under it, but a second
    // tap on its buttons does nothing (one more life, not two).
    if (_group) _group->interactable = false;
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
