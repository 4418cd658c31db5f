#pragma once
// The short click every tap of the app makes. It plays on an object that
// survives scene changes, so a tap that opens another screen is still heard.
#include "platform/core/Reflection.h"

class TapSound : public Okavel::Component {
    OKAVEL_COMPONENT(TapSound, Okavel::Component)
public:
    static constexpr const char* kClip = "sounds/app/tap";

    // For a button's onClick.
    void Play() { PlayNow(); }
    // Plays the click on the app's surviving sound object (made on first use).
    static void PlayNow();

    static void Describe(Okavel::TypeBuilder<TapSound>& t) { t.Operation("Play", &TapSound::Play); }
};
