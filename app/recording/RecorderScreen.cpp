#include "app/recording/RecorderScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/StateMachine.h"
#include "platform/media/VideoClip.h"
#include "platform/services/ShareSheet.h"

#include <fmt/format.h>

OKAVEL_REGISTER(RecorderScreen)

void RecorderScreen::Say(const std::string& text) {
    if (status) status->text = text;
}

void RecorderScreen::Record() {
    if (!recorder) return;
    if (recorder->IsRecording()) {
        recorder->StopRecording();
        Say("影片完成囉！按「播放」看看");
        return;
    }
    if (player) player->Stop();
    recorder->StartRecording();
    if (!recorder->IsRecording()) return;
    _startedAt = Okavel::Engine::Current().time();
    Say("正在錄影，說說話吧！");
}

void RecorderScreen::Play() {
    // "SharePath" may name the newest photo; the video is the recorder's own "Path".
    const std::string path =
        recorder && recorder->fsm ? recorder->fsm->Variables().GetString("Path") : std::string();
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
    Say(Okavel::ShareSheet::Share(path) ? "已經打開分享" : "這台電腦不能分享，影片在：" + path);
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
