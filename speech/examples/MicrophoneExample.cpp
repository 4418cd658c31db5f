#include "speech/examples/MicrophoneExample.h"

#include "speech/examples/PlatformPermissions.h"

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <fmt/format.h>

namespace Sprekto::Components::Examples {

OKAVEL_REGISTER(MicrophoneExample)

void MicrophoneExample::Awake() {
    _language = defaultLanguage;
    if (_language == LanguageId::Unknown && Okavel::Device::HasCurrent())
        _language = FromSystemLanguage(Okavel::Device::Current().Language());
    _recognizedText = RecognizedText();
}

void MicrophoneExample::Start() {
    if (installProgress) installProgress->gameObject()->SetActive(false);
    StartCoroutine(SetUp());
}

void MicrophoneExample::Show(const std::string& message) {
    if (text) text->text = message;
}

Okavel::Routine MicrophoneExample::SetUp() {
    Show(InitializationMessage);
    std::string failure;
    try {
        PlatformPermissions::RequestAndroidPermissions();
        if (!micSource || !modelProvider || !recognizer)
            throw Okavel::InvalidOperationException(
                "MicrophoneExample: the scene lacks its microphone, model "
                "provider or recognizer");
        micSource->microphoneSettings.deviceIndex = 0;
        micSource->microphoneSettings.sampleRate = 16000;
        // Without a microphone the button would pretend to record.
        if (!micSource->StartMicrophone()) throw Okavel::InvalidOperationException(NoMicrophoneMessage);
        if (!modelProvider->Supports(_language)) {
            Okavel::Log::Warning(fmt::format("Fallback from {} to {}", LanguageName(_language),
                                             LanguageName(LanguageId::English)));
            _language = LanguageId::English;
        }
        auto initialized = modelProvider->InitializeAsync();
        co_await Okavel::Await(initialized);
        auto loaded = modelProvider->LoadLanguageModelAsync(_language);
        co_await Okavel::Await(loaded);
        if (languageDropdown) {
            languageDropdown->options.clear();
            int selected = -1;
            for (const auto& entry : modelProvider->speechModels) {
                if (entry.language == _language && selected < 0)
                    selected = static_cast<int>(languageDropdown->options.size());
                languageDropdown->options.push_back(LanguageName(entry.language));
            }
            languageDropdown->SetValueWithoutNotify(std::max(selected, 0));
            languageDropdown->RefreshShownValue();
            languageDropdown->onValueChanged.AddListener([this](int index) { OnLanguageChosen(index); });
        }
        recognizer->speechSource = micSource.Get();
        recognizer->modelProvider = modelProvider.Get();
        recognizer->partialResultReady.AddListener([this](const Core::PartialResult& partial) {
            _recognizedText.Add(partial);
            Show(_recognizedText.CurrentText());
        });
        recognizer->resultReady.AddListener([this](const Core::Result& result) {
            _recognizedText.Add(result);
            Okavel::Log::Info(fmt::format("MicrophoneExample: heard \"{}\"", result.text));
            Show(_recognizedText.CurrentText());
        });
        recognizer->crashed.AddListener([this] { Show(RecognizerCrashedMessage); });
        // The microphone gave out (or never started) before anything was heard.
        recognizer->finished.AddListener([this] {
            if (_recognizedText.Empty()) Show(GreetingMessage);
        });
        Show(GreetingMessage);
        _ready = true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Okavel::Log::Error("MicrophoneExample: " + failure);
        Show(ForTheChild(failure));
    }
}

std::string MicrophoneExample::ForTheChild(const std::string& failure) {
    // The permission and microphone texts are the child's own; anything else is a
    // developer's message.
    if (failure == PlatformPermissions::RefusedMessage || failure == PlatformPermissions::DeniedMessage ||
        failure == NoMicrophoneMessage)
        return failure;
    return SetUpFailedMessage;
}

void MicrophoneExample::recordButton() {
    if (!_ready) return;
    if (recognizer->IsRecognizing()) {
        Show(GreetingMessage);
        recognizer->StopRecognition();
        return;
    }
    _recognizedText.Clear();
    Show(RecognitionStartedMessage);
    recognizer->modelProvider = modelProvider.Get();
    try {
        recognizer->StartRecognition();
    } catch (const std::exception& error) {
        Okavel::Log::Error(std::string("MicrophoneExample: the recognition did not start: ") + error.what());
        Show(StartFailedMessage);
        return;
    }
    // A refused start (no model: libvosk missing or the model unreadable) would
    // leave "Recognizing..." on screen for a recognition that never runs.
    if (!recognizer->IsRecognizing()) Show(RecognizerCrashedMessage);
}

void MicrophoneExample::OnLanguageChosen(int index) {
    if (!languageDropdown || index < 0 || index >= static_cast<int>(languageDropdown->options.size())) return;
    LanguageId language;
    if (!Okavel::EnumFromString(languageDropdown->options[static_cast<size_t>(index)], language)) return;
    StartCoroutine(SwitchLanguage(language));
}

Okavel::Routine MicrophoneExample::SwitchLanguage(LanguageId language) {
    _ready = false;
    if (recognizer) recognizer->StopRecognition();
    Show(InitializationMessage);
    std::string failure;
    try {
        auto loaded = modelProvider->LoadLanguageModelAsync(language);
        co_await Okavel::Await(loaded);
        Show(GreetingMessage);
        _ready = true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) Okavel::Log::Error("MicrophoneExample: " + failure);
}

void MicrophoneExample::Update() {
    if (!installProgress || !modelProvider) return;
    const float progress = modelProvider->InstallProgress();
    installProgress->gameObject()->SetActive(progress >= 0);
    if (progress >= 0) installProgress->SetFillAmount(progress);
}

} // namespace Sprekto::Components::Examples
