/*
 * Records the microphone into the AudioSource on the same object and swaps the button's sprite to
 * match. MicPlay does nothing until MicRecord has once found a device, since only that sets
 * micConnected.
 */
#include "app/recording/Micphone_script.h"

#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"

OKAVEL_REGISTER(Micphone_script)

using Okavel::Microphone;

void Micphone_script::Start() {
    RecordImage = gameObject()->GetComponent<Okavel::Image>();
}

void Micphone_script::Show(const std::shared_ptr<Okavel::Sprite>& sprite) {
    if (RecordImage) RecordImage->sprite = sprite;
}

void Micphone_script::MicRecord() {
    if (Microphone::devices().empty()) {
        if (Microphone_waring)
            Microphone_waring->SetActive(true);
        else
            Okavel::Log::Warning("Micphone_script: no microphone and no warning to show");
        return;
    }
    micConnected = true;
    Microphone::GetDeviceCaps("", minFreq, maxFreq);
    // Both limits at 0 mean that the device names no range, so 44100 Hz is asked for.
    if (minFreq == 0 && maxFreq == 0) maxFreq = anyRateFrequency;
    goAudioSource = gameObject()->GetComponent<Okavel::AudioSource>();
    if (Microphone::IsRecording("")) {
        Show(recordImage);
        Microphone::End("");
        return;
    }
    Show(recordImage_p);
    // The clip loops: after 20 seconds, new sound overwrites the oldest.
    auto clip = Microphone::Start("", true, clipSeconds, maxFreq);
    if (goAudioSource) goAudioSource->clip = clip;
}

void Micphone_script::MicPlay() {
    if (!micConnected) return;
    Show(recordImage);
    Microphone::End("");
    if (goAudioSource) goAudioSource->Play();
}
