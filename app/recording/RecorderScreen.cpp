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
    const std::string path = Okavel::StateMachine::Globals().GetString("SharePath");
    if (!player || path.empty()) {
        Say("還沒有影片，先按「錄影」");
        return;
    }
    player->clip = Okavel::VideoClip::Open(path);
    if (!player->clip) {
        Say("影片打不開，請再錄一次");
        return;
    }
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

void RecorderScreen::Update() {
    const bool recording = recorder && recorder->IsRecording();
    std::string label = "錄影";
    if (recording) {
        const int limit = recorder->fsm ? recorder->fsm->Variables().GetInt("secondsInt") : 0;
        const int seconds = static_cast<int>(Okavel::Engine::Current().time() - _startedAt);
        label = limit > 0 ? fmt::format("停止 {} / {} 秒", seconds, limit) : fmt::format("停止 {} 秒", seconds);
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
