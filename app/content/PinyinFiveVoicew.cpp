/*
 * Loads a syllable's tone clips and shows the buttons whose clips were found, matching them by
 * clip name; a syllable without clips sends the state machine an event instead.
 */
#include "app/content/PinyinFiveVoicew.h"

#include "app/content/MachineEvents.h"

#include "platform/core/Resources.h"

OKAVEL_REGISTER(PinyinFiveVoicew)

Okavel::GameObject* PinyinFiveVoicew::ButtonForTone(const std::string& clipName) const {
    if (clipName == "60") return ZeroBt.Get();
    if (clipName == "61") return OneBt.Get();
    if (clipName == "62") return TwoBt.Get();
    if (clipName == "63") return ThreeBt.Get();
    if (clipName == "64") return FourBt.Get();
    return nullptr;
}

void PinyinFiveVoicew::FiveVoicew(const std::string& up, const std::string& down) {
    // Hidden first, so no button of the previous syllable stays up, even when the new one has no
    // clips.
    for (auto* button : {ZeroBt.Get(), OneBt.Get(), TwoBt.Get(), ThreeBt.Get(), FourBt.Get()})
        if (button) button->SetActive(false);
    audiopinyin = Okavel::Resources::LoadAll<Okavel::AudioClip>("Pinyin/" + up + "/" + down);
    // The last index, not the count: -1 when nothing loaded.
    audiolenght = static_cast<int>(audiopinyin.size()) - 1;
    if (audiopinyin.empty()) {
        MachineEvents::Send(fsm, "PinyinFiveVoicew", "Wrong");
        return;
    }
    for (auto& clip : audiopinyin)
        if (auto* button = ButtonForTone(clip->name)) button->SetActive(true);
}
