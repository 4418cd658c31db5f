#pragma once
// The microphone, for one spoken word: passes the microphone's blocks on to the
// recognizer while following the pitch of the voice, keeps what was said for
// the child to hear again, and runs dry as soon as the word has ended (a short
// quiet after voice), so that the recognizer's final result comes at once
// instead of after its own, longer end-of-speech wait. With no voice at all it
// runs dry after a while too.
#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/tone/PitchTracker.h"

#include "platform/core/Reflection.h"

#include <vector>

namespace Sprekto::Practice {

class SpokenWordSource : public Components::SpeechSource {
    OKAVEL_COMPONENT(SpokenWordSource, Components::SpeechSource)
public:
    Okavel::Ref<Components::MicrophoneSpeechSource> microphone;
    float quietAfterWord = 0.3F; // seconds of quiet that end the word
    float waitForVoice = 5.0F;   // seconds of nothing before giving up
    float longestWord = 4.0F;    // seconds of voice before the word is cut

    int SampleRate() const override { return microphone ? microphone->SampleRate() : -1; }
    void StartProduce() override;
    void StopProduce() override;

    bool IsProducing() const { return _producing; }
    // The pitch of everything heard since the last start.
    const std::vector<Tone::PitchFrame>& Frames() const { return _tracker.Frames(); }
    // What was heard, in the platform's scale (-1 to 1).
    const std::vector<float>& Recording() const { return _recording; }
    // Seconds from the start to the end of the last voiced frame; -1 with no voice.
    double VoiceEnded() const { return _voiceEnded; }
    // Whether the source ran dry because the word ended (not for a silent room).
    bool HeardWord() const { return _voiceEnded >= 0; }

    static void Describe(Okavel::TypeBuilder<SpokenWordSource>& t) {
        t.Field("microphone", &SpokenWordSource::microphone);
        t.Field("quietAfterWord", &SpokenWordSource::quietAfterWord);
        t.Field("waitForVoice", &SpokenWordSource::waitForVoice);
        t.Field("longestWord", &SpokenWordSource::longestWord);
    }

protected:
    void OnDestroy() override;

private:
    void OnBlock(const Components::SamplesReadyEvent& e);
    void End();
    void Detach();

    Tone::PitchTracker _tracker;
    std::vector<float> _recording;
    bool _producing = false;
    double _voiceStarted = -1, _voiceEnded = -1;
    double _voicedSeconds = 0;
    Components::SpeechSource* _attached = nullptr;
    int _blocks = 0, _dried = 0;
};

} // namespace Sprekto::Practice
