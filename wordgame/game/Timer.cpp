#include "wordgame/game/Timer.h"

#include "wordgame/game/MissionsManager.h"
#include "wordgame/game/Progress.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/Colors.h"

#include "platform/core/GameObject.h"

#include <cmath>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;

OKAVEL_REGISTER(Timer)

void Timer::Describe(Okavel::TypeBuilder<Timer>& t) {
    t.Field("uiText", &Timer::uiText);
    t.Field("timeIncCountText", &Timer::timeIncCountText);
    t.Field("runOnStart", &Timer::runOnStart);
    t.Operation("Run", &Timer::Run);
    t.Operation("Stop", &Timer::Stop);
    t.Operation("Reset", &Timer::Reset);
    t.Operation("Pause", &Timer::Pause);
    t.Operation("Resume", &Timer::Resume);
    t.Operation("IncreaseTime", &Timer::IncreaseTime);
}

void Timer::Awake() {
    if (!instance) instance = this;
    if (!uiText) uiText = GetComponent<Okavel::Text>();
    if (uiText) timeInitialColor = uiText->color;
    isPaused = true;
}

void Timer::Start() {
    if (runOnStart) Run();
}

void Timer::OnDestroy() {
    Stop();
    if (instance == this) instance = nullptr;
}

int Timer::StarsTimePeriod() {
    const Mission* mission =
        MissionsManager::instance ? MissionsManager::instance->GetSelectedMission() : nullptr;
    return mission ? mission->starsTimePeriod : 0;
}

void Timer::Run() {
    if (!MissionsManager::instance || !MissionsManager::instance->GetSelectedLevel()) return;
    isPaused = false;
    _ticks = 0;
    timeCounter = 0;
    sleepTime = 0.01f;
    totalTime = timeInSeconds = 4 * StarsTimePeriod();
    Stop();
    _tick = InvokeRepeating([this] { Tick(); }, 0, sleepTime);
}

void Timer::Stop() {
    if (_tick) CancelInvoke(_tick);
    _tick = 0;
}

void Timer::Reset() {
    Stop();
    Run();
}

void Timer::Tick() {
    if (isPaused) return;
    ++_ticks;
    timeCounter = static_cast<float>(static_cast<double>(_ticks) / 100.0);
    timeInSeconds = totalTime - static_cast<int>(timeCounter);
    RefreshLabel();
    if (Progress::instance) Progress::instance->SetProgress(timeCounter);
}

void Timer::RefreshLabel() {
    if (!uiText) return;
    uiText->color = timeInSeconds <= 10 ? Utility::Colors::redColor : timeInitialColor;
    const int minutes = timeInSeconds / 60;
    const int seconds = timeInSeconds % 60;
    uiText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

void Timer::IncreaseTime(float factor) {
    if (timeCounter < 1) {
        AudioSources::Safely<&AudioSources::PlayLockedSFX>();
        return;
    }
    const long long giveBack = std::llround(static_cast<double>(StarsTimePeriod()) * factor * 100.0);
    _ticks = std::max(0LL, _ticks - giveBack);
    timeCounter = static_cast<float>(static_cast<double>(_ticks) / 100.0);
}

} // namespace Brightwell::Quorrel::Game
