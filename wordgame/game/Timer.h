#pragma once
// The level clock: counts the time played in steps of 0.01 s, shows the time
// left as mm:ss (red for the last ten seconds) and hands the time played to the
// star bar. Paused from creation until Run.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace Brightwell::Quorrel::Game {

class Timer : public Okavel::Component {
    OKAVEL_COMPONENT(Timer, Okavel::Component)
public:
    static inline Timer* instance = nullptr;

    Okavel::Ref<Okavel::Text> uiText;
    Okavel::Ref<Okavel::Text> timeIncCountText;
    int timeInSeconds = 0;
    bool isPaused = true;
    float timeCounter = 0;
    int totalTime = 0;
    float sleepTime = 0.01f;
    Okavel::Color timeInitialColor;
    bool runOnStart = false;

    void Run();
    void Stop();
    void Reset();
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    bool IsPaused() const { return isPaused; }
    void IncreaseTime(float factor);
    // IncreaseTime gives nothing back before a second has been played.
    bool CanIncreaseTime() const { return timeCounter >= 1; }

    static void Describe(Okavel::TypeBuilder<Timer>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Tick();
    void RefreshLabel();
    static int StarsTimePeriod();

    // The time played in whole ticks, so that thousands of 0.01 s steps add up
    // exactly; timeCounter is derived from it.
    long long _ticks = 0;
    Okavel::InvokeId _tick = 0;
};

} // namespace Brightwell::Quorrel::Game
