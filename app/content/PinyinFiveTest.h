#pragma once
// Tells the state machine whether a clip is packaged at a path: "OK" when it
// is, "Repeat" when not. The clip (or none) becomes the source's clip, unplayed.
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

class PinyinFiveTest : public Okavel::Component {
    OKAVEL_COMPONENT(PinyinFiveTest, Okavel::Component)
public:
    std::string FolderLocationTopic;
    Okavel::Ref<Okavel::StateMachine> fsm;

    void Topic(const std::string& FolderLocationTopic);

    static void Describe(Okavel::TypeBuilder<PinyinFiveTest>& t) {
        t.Field("FolderLocationTopic", &PinyinFiveTest::FolderLocationTopic);
        t.Field("fsm", &PinyinFiveTest::fsm);
        t.Operation("Topic", &PinyinFiveTest::Topic);
    }

protected:
    void Awake() override;

private:
    Okavel::Ref<Okavel::AudioSource> _source;
};
