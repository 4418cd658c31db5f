#include "app/recording/RecorderScreen.h"

#include "app/recording/RecordingResult.h"

#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateMachine.h"
#include "platform/media/VideoClip.h"
#include "platform/services/ShareSheet.h"

#include <fmt/format.h>

#include <filesystem>

OKAVEL_REGISTER(RecorderScreen)

void RecorderScreen::Say(const std::string& text) {
    if (status) status->text = text;
}

void RecorderScreen::Start() {
    ShowMicrophoneSign();
}

void RecorderScreen::ShowMicrophoneSign() {
    if (noMicrophoneSign) noMicrophoneSign->SetActive(Okavel::Microphone::devices().empty());
}

void RecorderScreen::Record() {
    if (!recorder) return;
    if (recorder->IsRecording()) {
        recorder->StopRecording();
        Say("影片存檔中，等一下下…");
        return;
    }
    if (player) player->Stop();
    _videosSeen = recorder->savedCount();
    _videoFailuresSeen = recorder->failedCount();
    recorder->StartRecording();
    ShowMicrophoneSign();
    if (!recorder->IsRecording()) {
        Say("現在不能錄影，請再試一次");
        return;
    }
    _startedAt = Okavel::Engine::Current().time();
    Say(recorder->voiceHeard() ? "正在錄影，說說話吧！" : "正在錄影，沒有麥克風，這次沒有聲音喔");
}

void RecorderScreen::SayHowTheRecordingEnded() {
    if (!recorder || recorder->IsRecording()) return;
    if (recorder->failedCount() != _videoFailuresSeen) {
        _videoFailuresSeen = recorder->failedCount();
        Say("影片沒有存起來，請再錄一次");
    }
    if (recorder->savedCount() != _videosSeen) {
        _videosSeen = recorder->savedCount();
        Say("影片完成囉！按「播放」看看");
    }
}

void RecorderScreen::Play() {
    // "SharePath" may name the newest photo; the video is the recorder's own "Path",
    // and after a restart the recording that is on the disk.
    std::string path =
        recorder && recorder->fsm ? recorder->fsm->Variables().GetString("Path") : std::string();
    std::error_code ec;
    if (path.empty() && std::filesystem::is_regular_file(RecordingResult::ResultFile(), ec))
        path = RecordingResult::ResultFile().string();
    if (!player || path.empty()) {
        Say("還沒有影片，先按「錄影」");
        return;
    }
    player->clip = Okavel::VideoClip::Open(path);
    if (!player->clip) {
        Say("影片打不開，請再錄一次");
        return;
    }
    ShowOnScreen(nullptr);
    player->Play();
    Say("播放中");
}

void RecorderScreen::Share() {
    const std::string path = Okavel::StateMachine::Globals().GetString("SharePath");
    if (path.empty()) {
        Say("還沒有影片，先按「錄影」");
        return;
    }
    if (Okavel::ShareSheet::Share(path)) {
        Say("已經打開分享");
        return;
    }
    // A file path means nothing to a child; the parent finds it in the log.
    Okavel::Log::Info("RecorderScreen: nothing to share with on this computer; the file is " + path);
    Say("已經好好存在這台電腦裡囉！");
}

void RecorderScreen::TakePhoto() {
    if (!photo) return;
    photo->TakePicture();
    // Refused at once (a name that is no file of ours): the log says why, the child that it did not work.
    Say(photo->IsRecording() ? "喀嚓！" : "照片沒拍成，再試一次");
}

void RecorderScreen::ShowOnScreen(std::shared_ptr<Okavel::Texture2D> picture) {
    if (!screenImage) return;
    // The image stays clear until there is something to show, so the hint beneath it reads.
    screenImage->color = Okavel::Color::White();
    if (picture) screenImage->texture = std::move(picture);
}

void RecorderScreen::ShowPhotoWhenSaved() {
    if (!photo) return;
    if (photo->failedCount() != _photoFailuresSeen) {
        _photoFailuresSeen = photo->failedCount();
        Say("照片沒拍成，再試一次");
    }
    if (photo->savedCount() == _photosSeen) return;
    _photosSeen = photo->savedCount();
    const std::string path = photo->fsm ? photo->fsm->Variables().GetString("Path") : std::string();
    auto picture = path.empty() ? nullptr : Okavel::Texture2D::LoadFromFile(path);
    if (!picture) {
        Say("照片打不開，再拍一次");
        return;
    }
    if (player) player->Stop();
    ShowOnScreen(std::move(picture));
    Say("照片拍好囉！按「分享」送給家人");
}

void RecorderScreen::Update() {
    ShowPhotoWhenSaved();
    SayHowTheRecordingEnded();
    const bool recording = recorder && recorder->IsRecording();
    std::string label = "錄影";
    if (recording) {
        const int limit = recorder->fsm ? recorder->fsm->Variables().GetInt("secondsInt") : 0;
        const int seconds = static_cast<int>(Okavel::Engine::Current().time() - _startedAt);
        label =
            limit > 0 ? fmt::format("停止 {} / {} 秒", seconds, limit) : fmt::format("停止 {} 秒", seconds);
        // The voice clip ends at "secondsInt": the recording ends with it.
        if (limit > 0 && seconds >= limit) {
            Record();
            return;
        }
    }
    if (recordButton) recordButton->color = recording ? recordingColor : idleColor;
    if (recordLabel && label != _shown) recordLabel->text = label;
    _shown = label;
}
