#pragma once
// The word-and-tone practice screen ("跟我說"): a card shows a word (picture,
// characters, pinyin with tone marks, each syllable's tone shape); the child
// taps the microphone and says it while a line follows their voice's pitch; the
// screen answers with 0–3 stars, the child's pitch over the tone shapes, and
// replays of the model word and of the child's own voice. Words come in sets of
// five in a Leitner order, and every scored try is saved at once.
#include "speech/components/LanguageModelProvider.h"
#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/practice/LinePainter.h"
#include "speech/practice/PracticeProgress.h"
#include "speech/practice/SpokenWordSource.h"
#include "speech/tone/PracticeAnswer.h"
#include "speech/tone/PracticeWord.h"
#include "speech/tone/SpeakerPitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <optional>

namespace Sprekto::Practice {

class TonePractice : public Okavel::Component {
    OKAVEL_COMPONENT(TonePractice, Okavel::Component)
public:
    static constexpr const char* InitializationMessage = "準備中，請稍等…";
    static constexpr const char* PromptMessage = "按麥克風，跟著說";
    static constexpr const char* ListeningMessage = "請說…";
    static constexpr const char* TryAgainMessage = "再試一次";
    static constexpr const char* NoWordsMessage = "還沒有練習的詞";
    static constexpr const char* CrashedMessage = "語音辨識崩潰";
    enum class State { SettingUp, Ready, Listening, Answered, Failed };

    Okavel::Ref<Components::LanguageModelProvider> modelProvider;
    Okavel::Ref<Components::MicrophoneSpeechSource> microphone;
    Okavel::Ref<SpokenWordSource> source;
    Okavel::Ref<Components::SpeechRecognizer> recognizer;
    Okavel::Ref<Okavel::AudioSource> voice;   // the model word and the child's replay
    Okavel::Ref<Okavel::AudioSource> effects; // the star sound
    Components::LanguageId language = Components::LanguageId::ChineseTraditional;
    std::string wordsFile = "tone/words.json";

    Okavel::Ref<Okavel::Image> picture;
    Okavel::Ref<Okavel::Text> characters;
    Okavel::Ref<Okavel::Text> pinyin;
    Okavel::Ref<Okavel::RawImage> shapes;
    Okavel::Ref<Okavel::RawImage> pitchLine;
    Okavel::Ref<Okavel::Text> message;
    Okavel::Ref<Okavel::Text> setProgress;
    std::vector<Okavel::Ref<Okavel::Image>> stars;
    Okavel::Ref<Okavel::RectTransform> answerButtons; // 再試一次, 下一個, the replays
    Okavel::Ref<Okavel::RectTransform> listenButton;  // gives way to the answer's row

    void PlayWord();
    void Listen();
    void TryAgain();
    void NextWord();
    void PlayMine();

    State CurrentState() const { return _state; }
    const Tone::PracticeWord* Word() const;
    const std::optional<Tone::PracticeAnswer>& Answer() const { return _answer; }
    // Syllables whose shape pulses now (a wrong tone, for a while after the answer).
    std::vector<std::size_t> PulsingSyllables() const;
    // Seconds of the frame clock from the end of the voice to the stars shown; -1 before.
    double AnswerDelay() const { return _answerDelay; }
    const std::vector<std::size_t>& CurrentSet() const { return _set; }

    static void Describe(Okavel::TypeBuilder<TonePractice>& t) {
        t.Field("modelProvider", &TonePractice::modelProvider);
        t.Field("microphone", &TonePractice::microphone);
        t.Field("source", &TonePractice::source);
        t.Field("recognizer", &TonePractice::recognizer);
        t.Field("voice", &TonePractice::voice);
        t.Field("effects", &TonePractice::effects);
        t.Field("language", &TonePractice::language);
        t.Field("wordsFile", &TonePractice::wordsFile);
        t.Field("picture", &TonePractice::picture);
        t.Field("characters", &TonePractice::characters);
        t.Field("pinyin", &TonePractice::pinyin);
        t.Field("shapes", &TonePractice::shapes);
        t.Field("pitchLine", &TonePractice::pitchLine);
        t.Field("message", &TonePractice::message);
        t.Field("setProgress", &TonePractice::setProgress);
        t.Field("stars", &TonePractice::stars);
        t.Field("answerButtons", &TonePractice::answerButtons);
        t.Field("listenButton", &TonePractice::listenButton);
        t.Operation("PlayWord", &TonePractice::PlayWord);
        t.Operation("Listen", &TonePractice::Listen);
        t.Operation("TryAgain", &TonePractice::TryAgain);
        t.Operation("NextWord", &TonePractice::NextWord);
        t.Operation("PlayMine", &TonePractice::PlayMine);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Okavel::Routine SetUp();
    void StartSet();
    void ShowWord();
    void ShowPrompt(const std::string& text);
    void OnResult(const Core::Result& result);
    void OnFinished();
    void Score();
    void ShowAnswer();
    void Say(const std::string& text);
    void PaintShapes(float pulse);
    void PaintPitchLine();
    void ShowStars(int lit, float sinceAnswer);
    void ShowAnswerButtons(bool shown);

    State _state = State::SettingUp;
    std::vector<Tone::PracticeWord> _words;
    std::vector<std::size_t> _set;
    std::size_t _inSet = 0;
    std::optional<Core::Result> _result;
    std::optional<Tone::PracticeAnswer> _answer;
    Tone::SpeakerPitch _speaker;
    std::unique_ptr<PracticeProgress> _progress;
    LinePainter _shapePainter{640, 176};
    LinePainter _linePainter{640, 120};
    std::shared_ptr<Okavel::Texture2D> _shapeTexture, _lineTexture;
    double _answeredAt = -1;
    double _answerDelay = -1;
    double _listenStartedAt = 0;
    std::size_t _linePainted = 0;
};

} // namespace Sprekto::Practice
