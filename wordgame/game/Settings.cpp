#include "wordgame/game/Settings.h"

#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/DataManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brightwell::Quorrel::Game {

using Utility::AudioSources;
using Utility::DataManager;

OKAVEL_REGISTER(Settings)

void Settings::Describe(Okavel::TypeBuilder<Settings>& t) {
    t.Field("musicSlider", &Settings::musicSlider);
    t.Field("sfxSlider", &Settings::sfxSlider);
    t.Field("vibrationButton", &Settings::vibrationButton);
    t.Field("onOffButtons", &Settings::onOffButtons);
    t.Operation("SetMusicValue", &Settings::SetMusicValue);
    t.Operation("SetSFXValue", &Settings::SetSFXValue);
    t.Operation("OnMusicSliderChange", &Settings::OnMusicSliderChange);
    t.Operation("OnSFXSliderChange", &Settings::OnSFXSliderChange);
    t.Operation("ToggleVibrationState", &Settings::ToggleVibration);
    t.Operation("SetVibrationState", &Settings::RefreshVibration);
}

void Settings::Awake() {
    if (musicSlider) musicSlider->onValueChanged.AddListener([this](float) { OnMusicSliderChange(); });
    if (sfxSlider) sfxSlider->onValueChanged.AddListener([this](float) { OnSFXSliderChange(); });
}

void Settings::Start() {
    // Opening the screen mutes the music (and stores that): the child hears the
    // effects they are setting, and turns the music back on with its slider.
    auto* data = DataManager::instance;
    auto* sound = AudioSources::instance;
    Okavel::AudioSource* sfx = sound ? sound->SFXAudioSource() : nullptr;
    SetMusicValue(true);
    SetSFXValue(sfx ? sfx->mute : data && data->LoadSFXMuteValue());
    if (data) vibrationEnabled = data->LoadVibrationStatus();
    SetVibrationState(vibrationButton.Get());
}

void Settings::SetMusicValue(bool mute) {
    if (auto* sound = AudioSources::instance)
        if (Okavel::AudioSource* music = sound->MusicAudioSource()) music->mute = mute;
    if (musicSlider) musicSlider->SetValueWithoutNotify(mute ? 0.0f : 1.0f);
    if (DataManager::instance) DataManager::instance->SaveMusicMuteValue(mute ? 1 : 0);
}

void Settings::SetSFXValue(bool mute) {
    if (auto* sound = AudioSources::instance)
        if (Okavel::AudioSource* sfx = sound->SFXAudioSource()) sfx->mute = mute;
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(mute ? 0.0f : 1.0f);
    if (DataManager::instance) DataManager::instance->SaveSFXMuteValue(mute ? 1 : 0);
}

void Settings::OnMusicSliderChange() {
    if (musicSlider) SetMusicValue(musicSlider->value() != 1.0f);
}

void Settings::OnSFXSliderChange() {
    if (!sfxSlider) return;
    SetSFXValue(sfxSlider->value() != 1.0f);
    AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
}

void Settings::ToggleVibrationState(Okavel::GameObject* button) {
    AudioSources::Safely<&AudioSources::PlayButtonClickSFX>();
    vibrationEnabled = !vibrationEnabled;
    if (vibrationEnabled && Okavel::Device::HasCurrent()) Okavel::Device::Current().Vibrate();
    SetVibrationState(button);
    if (DataManager::instance) DataManager::instance->SaveVibrationStatus(vibrationEnabled);
}

void Settings::SetVibrationState(Okavel::GameObject* button) {
    if (!button) return;
    if (Okavel::Transform* title = button->transform()->Find("TitleText"))
        if (auto* text = title->gameObject()->GetComponent<Okavel::Text>())
            text->text = vibrationEnabled ? "VIBRATION ON" : "VIBRATION OFF";
    const size_t k = vibrationEnabled ? 0 : 1;
    if (auto* image = button->GetComponent<Okavel::Image>())
        if (k < onOffButtons.size()) image->sprite = onOffButtons[k];
}

} // namespace Brightwell::Quorrel::Game
