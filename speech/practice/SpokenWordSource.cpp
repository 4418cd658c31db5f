#include "speech/practice/SpokenWordSource.h"

namespace Sprekto::Practice {

OKAVEL_REGISTER(SpokenWordSource)

void SpokenWordSource::StartProduce() {
    if (_producing || !microphone) return;
    Tone::PitchTrackerSettings settings;
    settings.sampleRate = microphone->SampleRate();
    _tracker = Tone::PitchTracker(settings);
    _recording.clear();
    _voiceStarted = _voiceEnded = -1;
    _voicedSeconds = 0;
    _producing = true;
    _attached = microphone.Get();
    _blocks = _attached->SamplesReady.Add(
        [this](Components::SpeechSource*, const Components::SamplesReadyEvent& e) { OnBlock(e); });
    _dried = _attached->Dried.Add([this](Components::SpeechSource*) { End(); });
    _attached->StartProduce();
}

void SpokenWordSource::StopProduce() {
    if (!_producing) return;
    _producing = false;
    Detach();
}

void SpokenWordSource::Detach() {
    if (!_attached) return;
    _attached->SamplesReady.Remove(_blocks);
    _attached->Dried.Remove(_dried);
    _attached->StopProduce();
    _attached = nullptr;
}

void SpokenWordSource::OnBlock(const Components::SamplesReadyEvent& e) {
    if (!_producing) return;
    // Blocks arrive in libvosk's 16-bit scale; the replay wants the platform's.
    const std::size_t length = static_cast<std::size_t>(e.Length);
    for (std::size_t i = 0; i < length; ++i)
        _recording.push_back(e.Samples[i] / 32768.0F);
    OnSamplesReady(e);
    const auto fresh = _tracker.Push(e.Samples.data(), length);
    const double hop = _tracker.Settings().hopSeconds;
    for (const auto& f : fresh) {
        if (!f.voiced()) continue;
        if (_voiceStarted < 0) _voiceStarted = f.time;
        _voiceEnded = f.time + hop / 2;
        _voicedSeconds += hop;
    }
    const double heard = double(_recording.size()) / SampleRate();
    const double analysed = _tracker.Frames().empty() ? 0 : _tracker.Frames().back().time;
    // A voice of a few frames is a click or a cough, not the word starting.
    const bool spoke = _voicedSeconds >= 0.08;
    if (spoke && analysed - _voiceEnded >= quietAfterWord) return End();
    if (spoke && _voiceEnded - _voiceStarted >= longestWord) return End();
    if (!spoke && heard >= waitForVoice) {
        _voiceEnded = -1;
        End();
    }
}

void SpokenWordSource::End() {
    if (!_producing) return;
    if (_voicedSeconds < 0.08) _voiceEnded = -1;
    StopProduce();
    OnDried();
}

void SpokenWordSource::OnDestroy() {
    StopProduce();
}

} // namespace Sprekto::Practice
