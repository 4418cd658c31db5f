#pragma once
// The settings screen: a music slider, an effects slider (each 0 or 1) and a
// vibration toggle, each stored with the progress settings. The game screen
// reads vibrationEnabled, which the stored status sets when a screen opens.
#include "platform/core/Reflection.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Game {

class Settings : public Okavel::Component {
    OKAVEL_COMPONENT(Settings, Okavel::Component)
public:
    static inline bool vibrationEnabled = true;

    Okavel::Ref<Okavel::Slider> musicSlider;
    Okavel::Ref<Okavel::Slider> sfxSlider;
    Okavel::Ref<Okavel::GameObject> vibrationButton;
    // [0] shown while vibration is on, [1] while it is off.
    std::vector<std::shared_ptr<Okavel::Sprite>> onOffButtons;

    void SetMusicValue(bool mute);
    void SetSFXValue(bool mute);
    void OnMusicSliderChange();
    void OnSFXSliderChange();
    void ToggleVibrationState(Okavel::GameObject* button);
    void SetVibrationState(Okavel::GameObject* button);

    static void Describe(Okavel::TypeBuilder<Settings>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void ToggleVibration() { ToggleVibrationState(vibrationButton.Get()); }
    void RefreshVibration() { SetVibrationState(vibrationButton.Get()); }
};

} // namespace Brightwell::Quorrel::Game
