#pragma once
// The speech-practice screen: the learner taps one button, speaks, and reads what
// was heard. Set-up asks for the microphone, starts it, loads the language's
// model in the background (drawing the unpacking's progress), fills the language
// list and wires the recognizer to the label; only then does the button work.
#include "speech/components/LanguageModelProvider.h"
#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/examples/RecognizedText.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Sprekto::Components::Examples {

class MicrophoneExample : public Okavel::Component {
    OKAVEL_COMPONENT(MicrophoneExample, Okavel::Component)
public:
    static constexpr const char* InitializationMessage = "設定語音辨識器中。。。";
    static constexpr const char* GreetingMessage = "請點擊按鈕進行語音辨識";
    static constexpr const char* RecognitionStartedMessage = "Recognizing...";
    static constexpr const char* RecognizerCrashedMessage = "語音辨識崩潰";
    // For failures the texts above do not cover: what the child reads, while
    // our own (English) diagnostics go to the log.
    static constexpr const char* SetUpFailedMessage = "語音辨識準備不好，請稍後再試";
    static constexpr const char* StartFailedMessage = "語音辨識沒有開始，請再按一次";
    static constexpr const char* NoMicrophoneMessage = "找不到麥克風，請接上再試";

    Okavel::Ref<Okavel::Text> text;
    Okavel::Ref<Okavel::Dropdown> languageDropdown;
    Okavel::Ref<MicrophoneSpeechSource> micSource;
    Okavel::Ref<LanguageModelProvider> modelProvider;
    Okavel::Ref<SpeechRecognizer> recognizer;
    // The bar that fills while a model is unpacked; hidden otherwise.
    Okavel::Ref<Okavel::Image> installProgress;
    LanguageId defaultLanguage = LanguageId::Unknown;

    void recordButton();
    bool IsReady() const { return _ready; }
    LanguageId Language() const { return _language; }

    static void Describe(Okavel::TypeBuilder<MicrophoneExample>& t) {
        t.Field("text", &MicrophoneExample::text);
        t.Field("languageDropdown", &MicrophoneExample::languageDropdown);
        t.Field("micSource", &MicrophoneExample::micSource);
        t.Field("modelProvider", &MicrophoneExample::modelProvider);
        t.Field("recognizer", &MicrophoneExample::recognizer);
        t.Field("installProgress", &MicrophoneExample::installProgress);
        t.Field("defaultLanguage", &MicrophoneExample::defaultLanguage);
        t.Operation("recordButton", &MicrophoneExample::recordButton);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Okavel::Routine SetUp();
    Okavel::Routine SwitchLanguage(LanguageId language);
    void Show(const std::string& message);
    static std::string ForTheChild(const std::string& failure);
    void OnLanguageChosen(int index);

    LanguageId _language = LanguageId::Unknown;
    bool _ready = false;
    bool _listening = false; // the drop-down reports changes only once set up
    RecognizedText _recognizedText;
};

} // namespace Sprekto::Components::Examples
