#include "app/recording/ScreenRecorderScript.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/JPGRecorder.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/WAVRecorder.h"

#include <fmt/format.h>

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

void ScreenRecorderScript::TapVoice(AudioSource* source, int seconds) {
    if (!source) {
        Log::Warning("recording: no audio source for the microphone on " + gameObject()->name);
        return;
    }
    auto clip = Microphone::Start("", false, seconds, OutputSampleRate());
    if (!clip) return;
    source->clip = clip;
    source->loop = false;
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
    options.done = [this](bool saved) { ++(saved ? _saved : _failed); };
    StartCoroutine(RecordingResult::Finish(std::move(recorder), fsm, std::move(options)));
    recorder.reset();
    return true;
}

void ScreenRecorderScript::OnDestroy() {
    audioInput.reset();
    cameraInput.reset();
}
