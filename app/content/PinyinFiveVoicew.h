#pragma once
// The tone panel of a pinyin syllable: one button for each tone clip packaged
// in "Pinyin/<initial>/<final>" ("60" the neutral tone, "61" to "64" the four
// tones); "Wrong" to the state machine when the syllable has no clips.
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <memory>
#include <string>
#include <vector>

class PinyinFiveVoicew : public Okavel::Component {
    OKAVEL_COMPONENT(PinyinFiveVoicew, Okavel::Component)
public:
    std::vector<std::shared_ptr<Okavel::AudioClip>> audiopinyin;
    int audiolenght = -1;
    std::string PinyinUp;
    std::string PinyinDown;
    Okavel::Ref<Okavel::GameObject> ZeroBt;
    Okavel::Ref<Okavel::GameObject> OneBt;
    Okavel::Ref<Okavel::GameObject> TwoBt;
    Okavel::Ref<Okavel::GameObject> ThreeBt;
    Okavel::Ref<Okavel::GameObject> FourBt;
    Okavel::Ref<Okavel::StateMachine> fsm;

    void FiveVoicew(const std::string& PinyinUp, const std::string& PinyinDown);

    static void Describe(Okavel::TypeBuilder<PinyinFiveVoicew>& t) {
        t.Field("PinyinUp", &PinyinFiveVoicew::PinyinUp);
        t.Field("PinyinDown", &PinyinFiveVoicew::PinyinDown);
        t.Field("ZeroBt", &PinyinFiveVoicew::ZeroBt);
        t.Field("OneBt", &PinyinFiveVoicew::OneBt);
        t.Field("TwoBt", &PinyinFiveVoicew::TwoBt);
        t.Field("ThreeBt", &PinyinFiveVoicew::ThreeBt);
        t.Field("FourBt", &PinyinFiveVoicew::FourBt);
        t.Field("fsm", &PinyinFiveVoicew::fsm);
        t.Operation("FiveVoicew", &PinyinFiveVoicew::FiveVoicew);
    }

private:
    Okavel::GameObject* ButtonForTone(const std::string& clipName) const;
};
