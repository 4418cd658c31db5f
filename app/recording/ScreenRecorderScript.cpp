#include "app/recording/ScreenRecorderScript.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/JPGRecorder.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/WAVRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

using namespace Okavel;

OKAVEL_REGISTER(ScreenRecorderScript)

bool ScreenRecorderScript::CanStart(const char* script) const {
    if (!recorder) return true;
    Log::Warning(fmt::format("{}: a recording is already running", script));
    return false;
}

int ScreenRecorderScript::OutputSampleRate() {
    return AudioSystem::Instance().outputSampleRate();
}

int ScreenRecorderScript::OutputChannels() {
    return AudioSystem::Instance().outputChannels();
}

void ScreenRecorderScript::UseMp4(int width, int height, int channels, int bitRate, int keyframeInterval) {
    MP4Recorder::Settings s;
    s.width = width;
    s.height = height;
    s.frameRate = frameRate;
    s.sampleRate = OutputSampleRate();
    s.channelCount = channels;
    s.videoBitRate = bitRate;
    s.keyframeInterval = keyframeInterval;
    s.file = RecordingResult::NewRecordingFile();
    _clock = std::make_unique<RealtimeClock>();
    recorder = std::make_shared<MP4Recorder>(s);
}

void ScreenRecorderScript::UseWav(int channels) {
    _clock = std::make_unique<RealtimeClock>();
    recorder =
        std::make_shared<WAVRecorder>(OutputSampleRate(), channels, RecordingResult::NewRecordingFile());
}

void ScreenRecorderScript::UseJpg(const std::filesystem::path& file) {
    _clock = std::make_unique<RealtimeClock>();
    recorder = std::make_shared<JPGRecorder>(file);
}

void ScreenRecorderScript::TapOutput() {
    audioInput = std::make_unique<AudioInput>(*recorder, *_clock);
}

void ScreenRecorderScript::TapSource(AudioSource* source, bool mute) {
    audioInput = std::make_unique<AudioInput>(*recorder, *_clock, source, mute);
}

void ScreenRecorderScript::TapCamera() {
    cameraInput = std::make_unique<CameraInput>(*recorder, *_clock);
}

void ScreenRecorderScript::TapVoice(AudioSource* source, int seconds, bool loop) {
    if (!source) {
        Log::Warning("recording: no audio source for the microphone on " + gameObject()->name);
        return;
    }
    auto clip =
        Microphone::devices().empty() ? nullptr : Microphone::Start("", loop, seconds, OutputSampleRate());
    _voiceHeard = clip != nullptr;
    if (!clip) {
        Log::Warning("recording: no microphone; the video gets a silent sound track");
        const int rate = OutputSampleRate();
        clip = AudioClip::FromSamples("silence", std::vector<float>(static_cast<size_t>(rate)), 1, rate);
        loop = true;
    }
    source->clip = clip;
    source->loop = loop;
    source->Play();
    TapSource(source, true);
}

bool ScreenRecorderScript::FinishRecording(RecordingResult::Options options) {
    if (!recorder) {
        Log::Error(options.script + ": StopRecording without a recording");
        return false;
    }
    if (audioInput) audioInput->Dispose();
    if (cameraInput) cameraInput->Dispose();
    audioInput.reset();
    cameraInput.reset();
    if (recorder->droppedFrames() > 0)
        Log::Warning(fmt::format("{}: {} frames dropped (the encoder fell behind)", options.script,
                                 recorder->droppedFrames()));
    // The routine is this component's: it ends with it, so it never outlives this.
    const int number = ++_stopped;
    ++_finishing;
    options.superseded = [this, number] { return number < _newestPlaced; };
    options.done = [this, number](RecordingResult::Outcome outcome) {
        --_finishing;
        if (outcome == RecordingResult::Outcome::Saved) {
            ++_saved;
            _newestPlaced = std::max(_newestPlaced, number);
        } else if (outcome == RecordingResult::Outcome::Failed) {
            ++_failed;
        }
    };
    StartCoroutine(RecordingResult::Finish(std::move(recorder), fsm, std::move(options)));
    recorder.reset();
    return true;
}

void ScreenRecorderScript::Awake() {
    // What a recording cut short by a crash, or kept by a folder that was read-only, left.
    RecordingResult::RemoveLeftovers();
}

void ScreenRecorderScript::OnDestroy() {
    audioInput.reset();
    cameraInput.reset();
}
