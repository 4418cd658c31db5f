/*
 * PlayNow loads the clip, looks up the sound object by name and creates it when there is none. No
 * pointer is kept between taps, and without a current engine the call does nothing.
 */
#include "app/home/TapSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

OKAVEL_REGISTER(TapSound)

namespace {
constexpr const char* kObjectName = "TapSound";
}

void TapSound::PlayNow() {
    if (!Okavel::Engine::HasCurrent()) return;
    auto& engine = Okavel::Engine::Current();
    auto clip = Okavel::Resources::Load<Okavel::AudioClip>(kClip);
    if (!clip) {
        Okavel::Log::Warning(std::string("no tap sound at ") + kClip);
        return;
    }
    Okavel::GameObject* object = engine.Find(kObjectName);
    if (!object) {
        object = engine.CreateObject(kObjectName);
        // Surviving scene loads is what lets the next tap find this object instead of creating
        // another.
        engine.DontDestroyOnLoad(object);
        object->AddComponent<Okavel::AudioSource>()->playOnAwake = false;
    }
    if (auto* source = object->GetComponent<Okavel::AudioSource>()) source->PlayOneShot(clip);
}
