/*
 * Shows one child object at a time and keeps the dots and the arrow buttons in step with it. Init,
 * NextGroup and PreviousGroup all end in ShowGroup, the one place that changes currentGroup, and
 * listeners of onChangeGroup are told last, when the display is up to date.
 */
#include "wordgame/game/GroupSlider.h"

#include "wordgame/utility/AudioSources.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(GroupSlider)

void GroupSlider::Describe(Okavel::TypeBuilder<GroupSlider>& t) {
    t.Field("startGroup", &GroupSlider::startGroup);
    t.Field("nextButton", &GroupSlider::nextButton);
    t.Field("previousButton", &GroupSlider::previousButton);
    t.Field("pointerOn", &GroupSlider::pointerOn);
    t.Field("pointerOff", &GroupSlider::pointerOff);
    t.Field("onChangeGroup", &GroupSlider::onChangeGroup);
    t.Operation("NextGroup", &GroupSlider::NextGroup);
    t.Operation("PreviousGroup", &GroupSlider::PreviousGroup);
    t.Operation("Init", &GroupSlider::Init);
}

// Counted afresh at each call, so groups added or removed at run time are taken into account.
int GroupSlider::GroupCount() const {
    return static_cast<int>(gameObject()->children().size());
}

void GroupSlider::Init() {
    ShowGroup(startGroup);
}

void GroupSlider::NextGroup() {
    Utility::AudioSources::Safely<&Utility::AudioSources::PlayButtonClickSFX>();
    // The click sounds even on the last group, where the page stays put.
    if (currentGroup + 1 < GroupCount()) ShowGroup(currentGroup + 1);
}

void GroupSlider::PreviousGroup() {
    Utility::AudioSources::Safely<&Utility::AudioSources::PlayButtonClickSFX>();
    if (currentGroup > 0) ShowGroup(currentGroup - 1);
}

void GroupSlider::ShowGroup(int group) {
    const int count = GroupCount();
    // With no groups the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp doesn't allow.
    if (count == 0) return;
    // Out-of-range requests go to the nearest group: with four groups, 7 shows group 3 and -1
    // shows group 0.
    currentGroup = std::clamp(group, 0, count - 1);
    const auto groups = gameObject()->children();
    for (int g = 0; g < count; ++g)
        groups[static_cast<size_t>(g)]->SetActive(g == currentGroup);
    // Dot p stands for child p, so pointers must be in the order of the children.
    for (size_t p = 0; p < pointers.size(); ++p)
        if (pointers[p])
            if (auto* image = pointers[p]->GetComponent<Okavel::Image>())
                image->sprite = static_cast<int>(p) == currentGroup ? pointerOn : pointerOff;
    auto setInteractable = [](Okavel::GameObject* o, bool on) {
        if (auto* b = o ? o->GetComponent<Okavel::Button>() : nullptr) b->interactable = on;
    };
    setInteractable(nextButton.Get(), currentGroup + 1 < count);
    setInteractable(previousButton.Get(), currentGroup > 0);
    // Fires even when the same group is shown again.
    onChangeGroup.Invoke(currentGroup);
}

} // namespace Brightwell::Quorrel::Game
