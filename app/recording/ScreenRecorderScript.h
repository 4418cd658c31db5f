#pragma once
// What the screen recorders share: the state machine they answer, the running
// recorder with its inputs and clock, and the stop sequence (inputs disposed,
// recorder finished, result put in place). Each recorder script picks its
// recorder and sound in StartRecording.
#include "app/recording/RecordingResult.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/media/AudioInput.h"
#include "platform/media/CameraInput.h"
#include "platform/media/MediaRecorder.h"
#include "platform/media/RealtimeClock.h"

#include <filesystem>
#include <memory>
#include <string>

class ScreenRecorderScript : public Okavel::Component {
    OKAVEL_COMPONENT(ScreenRecorderScript, Okavel::Component)
public:
    // The recorders' common settings.
    static constexpr int fullWidth = 1920, fullHeight = 1080, frameRate = 30;
    static constexpr int sceneBitRate = 5909760, keyframeSeconds = 3;

    Okavel::Ref<Okavel::StateMachine> fsm;
    std::string path; // set by the scene; the result file is fixed
    std::shared_ptr<Okavel::MediaRecorder> recorder;
    std::unique_ptr<Okavel::AudioInput> audioInput;
    std::unique_ptr<Okavel::CameraInput> cameraInput;

    bool IsRecording() const { return recorder != nullptr; }
    // Recordings put in place, and those that failed, since the start.
    int savedCount() const { return _saved; }
    int failedCount() const { return _failed; }
    // Stopped recordings whose file is still being written or put in place.
    int finishingCount() const { return _finishing; }
    // Each recorder's own stop sequence (a program that exits stops a running one).
    virtual void StopRecording() {}
    // False when the last voice recording had no microphone and recorded silence.
    bool voiceHeard() const { return _voiceHeard; }

    static void Describe(Okavel::TypeBuilder<ScreenRecorderScript>& t) {
        t.Field("fsm", &ScreenRecorderScript::fsm).Field("path", &ScreenRecorderScript::path);
    }

protected:
    // False (logged) while a recording runs.
    bool CanStart(const char* script) const;
    void UseMp4(int width, int height, int channels, int bitRate, int keyframeInterval);
    void UseWav(int channels);
    void UseJpg(const std::filesystem::path& file);
    void TapOutput();
    void TapSource(Okavel::AudioSource* source, bool mute);
    void TapCamera();
    // The default microphone into a clip of seconds (not looping) on the source,
    // played muted and recorded from there; without a microphone (logged) the
    // source plays silence, so the video still has a sound track every player plays.
    // With loop the clip wraps, so the voice lasts as long as the recording.
    void TapVoice(Okavel::AudioSource* source, int seconds, bool loop = false);
    // Stop steps 2 to 7. False (logged, nothing written) without a recording.
    bool FinishRecording(RecordingResult::Options options);
    void Awake() override;
    void OnDestroy() override;

    // The engine's output format, which every recording's sound follows.
    static int OutputSampleRate();
    static int OutputChannels();

private:
    std::unique_ptr<Okavel::RealtimeClock> _clock;
    int _saved = 0, _failed = 0, _finishing = 0;
    // Stops are numbered; the newest recording put in place wins over older ones finishing later.
    int _stopped = 0, _newestPlaced = 0;
    bool _voiceHeard = true;
};
