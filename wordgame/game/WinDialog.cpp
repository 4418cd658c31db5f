#include "wordgame/game/WinDialog.h"

#include "wordgame/game/BlackArea.h"
#include "wordgame/game/SceneStartup.h"
#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/CommonUtil.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;
using Utility::CommonUtil;

OKAVEL_REGISTER(WinDialog)

void WinDialog::Describe(Okavel::TypeBuilder<WinDialog>& t) {
    t.Field("WinDialogAnimator", &WinDialog::WinDialogAnimator);
    t.Field("levelTitle", &WinDialog::levelTitle);
    t.Field("starsSlide", &WinDialog::starsSlide);
    t.Field("starsSlideSpeed", &WinDialog::starsSlideSpeed);
    t.Field("stars", &WinDialog::stars);
    t.Field("triesText", &WinDialog::triesText);
    t.Field("bestTriesText", &WinDialog::bestTriesText);
    t.Operation("Show", &WinDialog::Show);
    t.Operation("Hide", &WinDialog::Hide);
}

void WinDialog::Awake() {
    if (!instance) instance = this;
    if (!WinDialogAnimator) WinDialogAnimator = GetComponent<Okavel::Animator>();
}

void WinDialog::Start() {
    if (!visible) gameObject()->SetActive(false);
}

void WinDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WinDialog::SetLevelTitle(const std::string& text) {
    if (!text.empty() && levelTitle) levelTitle->text = text;
}

void WinDialog::SetTriesText(int n) {
    if (triesText) triesText->text = "Tries : " + std::to_string(n);
}

void WinDialog::SetBestTriesText(int n) {
    if (bestTriesText) bestTriesText->text = "Best Tries : " + std::to_string(n);
}

void WinDialog::SetStars(int value) {
    starsNumber = value;
    auto at = [this](size_t k) { return k < stars.size() ? stars[k].Get() : nullptr; };
    CommonUtil::SetStarsRating(CommonUtil::IntNumberToLevelStarsNumberEnum(value), at(0), at(1), at(2));
}

void WinDialog::Show() {
    if (!WinDialogAnimator) return;
    gameObject()->SetActive(true);
    AudioSources::Safely<&AudioSources::PlayCompletedSFX>();
    BlackArea::ShowIfPresent();
    WinDialogAnimator->SetTrigger("Running");
    AdPackage::AdLayer::RaiseEvent(AdPackage::AdEvent::Event::ON_SHOW_WIN_DIALOG);
    visible = true;
    StartCoroutine(FillStars(static_cast<float>(starsNumber) / 3.0f));
}

Okavel::Routine WinDialog::FillStars(float value) {
    if (starsSlide) starsSlide->SetFillAmount(0);
    co_await Okavel::Wait::Seconds(0.2);
    float shown = 0;
    while (starsSlide && shown < value) {
        shown = std::min(value, shown + starsSlideSpeed * Okavel::Time::deltaTime());
        starsSlide->SetFillAmount(shown);
        co_await Okavel::Wait::NextFrame();
    }
}

void WinDialog::Hide() {
    BlackArea::HideIfPresent();
    StopAllCoroutines();
    if (WinDialogAnimator) WinDialogAnimator->SetBool("Running", false);
    visible = false;
    AdPackage::AdLayer::HideAdvertisements();
    SceneStartup::ShowAd();
    gameObject()->SetActive(false);
}

} // namespace Brightwell::Quorrel::Game
