#include "app/content/PinyinFiveTest.h"

#include "app/content/MachineEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

OKAVEL_REGISTER(PinyinFiveTest)

void PinyinFiveTest::Awake() {
    _source = GetComponent<Okavel::AudioSource>();
}

void PinyinFiveTest::Topic(const std::string& path) {
    // Asking whether a clip exists is this operation's purpose, so a miss is no warning.
    auto clip = Okavel::Resources::Load<Okavel::AudioClip>(path);
    bool found = clip != nullptr;
    if (_source) _source->clip = std::move(clip);
    MachineEvents::Send(fsm, "PinyinFiveTest", found ? "OK" : "Repeat");
}
