/*
 * Runs the practice card as a small state machine: setting up ends in Ready, a tap on the
 * microphone leads to Listening, and the recognizer's finish leads to scoring and Answered, or
 * back to Ready when nothing was said. The recognizer's events and the buttons check the state
 * first, so those that come at the wrong moment are dropped. The current word is found through a
 * set of indexes into the word list, and the answer being shown decides what the shapes, stars and
 * pulses look like. Update only animates; the scoring hangs on the recognizer's events.
 */
#include "speech/practice/TonePractice.h"

#include "speech/examples/PlatformPermissions.h"
#include "speech/practice/LeitnerOrder.h"
#include "speech/practice/PracticeCalendar.h"
#include "speech/practice/PracticeWords.h"
#include "speech/practice/ToneCardPainter.h"
#include "speech/tone/WordScorer.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

#include <fmt/format.h>

#include <cmath>

namespace Sprekto::Practice {

OKAVEL_REGISTER(TonePractice)

namespace {
// How long a wrong tone's shape pulses after the answer, and how fast.
constexpr double PulseSeconds = 2.4;
constexpr double PulsesPerSecond = 1.5;
// The word is said again after the star sound has rung.
constexpr double ReplayAfter = 0.9;
// The live line shows this much of the voice.
constexpr double LineSeconds = 3.0;
} // namespace

// Null before the first set is made, so callers check it. The pointer goes into the word list,
// which is filled once during setup.
const Tone::PracticeWord* TonePractice::Word() const {
    if (_inSet >= _set.size()) return nullptr;
    return &_words[_set[_inSet]];
}

// The textures must exist before setup runs, since showing the first card copies the pitch line
// into its texture without a check.
void TonePractice::Start() {
    _shapeTexture = std::make_shared<Okavel::Texture2D>(_shapePainter.Width(), _shapePainter.Height());
    _lineTexture = std::make_shared<Okavel::Texture2D>(_linePainter.Width(), _linePainter.Height());
    if (shapes) shapes->texture = _shapeTexture;
    if (pitchLine) pitchLine->texture = _lineTexture;
    ShowAnswerButtons(false);
    ShowStars(0, -1);
    StartCoroutine(SetUp());
}

void TonePractice::Say(const std::string& text) {
    if (message) message->text = text;
}

// A coroutine, so the screen keeps running while the model loads. Whatever throws on the way,
// including a failed wait, ends in the one handler below, and its text becomes the message on the
// card.
Okavel::Routine TonePractice::SetUp() {
    Say(InitializationMessage);
    std::string failure;
    try {
        Components::Examples::PlatformPermissions::RequestAndroidPermissions();
        if (!modelProvider || !microphone || !source || !recognizer)
            throw Okavel::InvalidOperationException(
                "TonePractice: the scene lacks its model provider, microphone, word source or recognizer");
        _words = PracticeWords::Load(Okavel::Resources::Root() / wordsFile);
        if (_words.empty()) throw Okavel::InvalidOperationException(NoWordsMessage);
        _progress = std::make_unique<PracticeProgress>(Okavel::KeyValueStore::Default());
        // Needs both the words and the progress store. It comes before the slow model load, so the
        // first card can be seen and its model word played while the state still keeps Listen from
        // starting.
        StartSet();
        microphone->microphoneSettings.deviceIndex = 0;
        microphone->microphoneSettings.sampleRate = 16000;
        microphone->StartMicrophone();
        auto initialized = modelProvider->InitializeAsync();
        co_await Okavel::Await(initialized);
        auto loaded = modelProvider->LoadLanguageModelAsync(language);
        co_await Okavel::Await(loaded);
        recognizer->speechSource = source.Get();
        recognizer->modelProvider = modelProvider.Get();
        recognizer->enableDetailedResultDescription = true;
        // The listeners are added once here and serve every later try; Listen must not add them
        // again, or one result would be handled several times.
        recognizer->resultReady.AddListener([this](const Core::Result& r) { OnResult(r); });
        recognizer->finished.AddListener([this] { OnFinished(); });
        // Going back to Ready lets the child tap again, and makes a finish that comes after the
        // crash count for nothing.
        recognizer->crashed.AddListener([this] {
            _state = State::Ready;
            Say(CrashedMessage);
        });
        ShowPrompt(PromptMessage);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        Okavel::Log::Error("TonePractice: " + failure);
        // In this state Listen, TryAgain and NextWord do nothing.
        _state = State::Failed;
        Say(failure);
    }
}

// Progress is read anew for each set, so the tries of the last one already count. It is gathered
// in the order of the word list, because the indexes that come back are used on that list.
void TonePractice::StartSet() {
    std::vector<WordProgress> progress;
    for (const auto& word : _words)
        progress.push_back(_progress->Get(word.characters));
    _set = LeitnerOrder::NextSet(progress);
    _inSet = 0;
    ShowWord();
}

void TonePractice::ShowWord() {
    const auto* word = Word();
    if (!word) return;
    // The old answer goes before the shapes are painted below, otherwise the last word's curves
    // would be drawn on the new card. Setting the time to -1 stops the star and pulse animation in
    // Update.
    _answer.reset();
    _answeredAt = -1;
    if (characters) characters->text = word->characters;
    if (pinyin) pinyin->text = word->MarkedPinyin();
    if (picture) picture->sprite = Okavel::Resources::Load<Okavel::Sprite>("sprites/tone/" + word->picture);
    if (setProgress) setProgress->text = fmt::format("{} / {}", _inSet + 1, _set.size());
    ShowAnswerButtons(false);
    ShowStars(0, -1);
    PaintShapes(0);
    _linePainter.Clear({1, 1, 1, 0});
    _linePainter.CopyTo(*_lineTexture);
}

void TonePractice::ShowPrompt(const std::string& text) {
    _state = State::Ready;
    Say(text);
}

void TonePractice::PlayWord() {
    const auto* word = Word();
    // No playback during a try, so the model word does not sound into the microphone.
    if (!word || !voice || _state == State::Listening) return;
    auto clip = Okavel::Resources::Load<Okavel::AudioClip>("tone/clips/" + word->picture);
    if (!clip) {
        Okavel::Log::Warning("TonePractice: no clip for " + word->characters);
        return;
    }
    voice->Stop();
    voice->clip = clip;
    voice->Play();
}

void TonePractice::PlayMine() {
    // The recording is that of the last try; before the first one it is empty and the button does
    // nothing.
    if (!source || !voice || source->Recording().empty() || _state == State::Listening) return;
    voice->Stop();
    voice->clip = Okavel::AudioClip::FromSamples("my voice", source->Recording(), 1, source->SampleRate());
    voice->Play();
}

void TonePractice::Listen() {
    const auto* word = Word();
    if (!word) return;
    // A second tap on the microphone calls the try off. Once the state is Ready, results that
    // still arrive are ignored and no try is recorded.
    if (_state == State::Listening) {
        recognizer->StopRecognition();
        ShowPrompt(PromptMessage);
        return;
    }
    if (_state != State::Ready && _state != State::Answered) return;
    if (voice) voice->Stop();
    // Only the word or "anything else": a near miss cannot pass for another word.
    recognizer->vocabulary.wordList = {word->characters, "[unk]"};
    recognizer->modelProvider = modelProvider.Get();
    recognizer->speechSource = source.Get();
    _result.reset();
    _answer.reset();
    // Forgets how much of the last try was drawn, so the line is painted anew as soon as there are
    // frames.
    _linePainted = 0;
    ShowStars(0, -1);
    PaintShapes(0);
    ShowAnswerButtons(false);
    recognizer->StartRecognition();
    // Starting can fail without an exception, so the state turns to Listening only when the
    // recognizer really runs; otherwise the screen would wait for a finish that need not come.
    if (!recognizer->IsRecognizing()) {
        Say(CrashedMessage);
        return;
    }
    // Kept to place the source's times, which count from the start of listening, on the frame
    // clock.
    _listenStartedAt = Okavel::Engine::Current().time();
    _state = State::Listening;
    Say(ListeningMessage);
}

// Several results may come in one try. The first is kept until a better one arrives: "[unk]" gives
// way to the card's word, but the card's word does not give way to "[unk]" or to an empty text.
void TonePractice::OnResult(const Core::Result& result) {
    if (_state != State::Listening) return;
    // A word in the result wins over an empty result after it.
    if (!_result || _result->text.empty() || result.text == (Word() ? Word()->characters : std::string()))
        _result = result;
}

void TonePractice::OnFinished() {
    if (_state != State::Listening) return;
    Score();
}

// The word cannot be null here: Listen checked it, and NextWord is refused while listening.
void TonePractice::Score() {
    const auto* word = Word();
    auto answer = Tone::WordScorer::Score(*word, _result, source->Frames(), _speaker);
    if (!answer.heardSpeech || !source->HeardWord()) {
        // Nothing said: no try to count, the card waits as it was.
        ShowPrompt(PromptMessage);
        return;
    }
    // Counts the missed tones by tone number less one. If tones 3 and 5 are both wrong, this
    // becomes 0, 0, 1, 0, 1. A wrong word still counts as a try, but blames no tone.
    std::array<int, 5> missed{};
    if (answer.rightWord)
        for (std::size_t i = 0; i < answer.syllables.size(); ++i)
            if (!answer.syllables[i].right)
                ++missed[static_cast<std::size_t>(Tone::Number(word->tones[i]) - 1)];
    _progress->Record(word->characters, PracticeCalendar::Today(), answer.stars, missed);
    // The log shows wanted and heard tone numbers, so "3>2 4>4" means the first syllable's third
    // tone was heard as a second.
    std::string tones;
    for (const auto& s : answer.syllables)
        tones +=
            fmt::format("{}{}>{}", tones.empty() ? "" : " ", Tone::Number(s.target), Tone::Number(s.heard));
    Okavel::Log::Info(fmt::format("TonePractice: {} heard \"{}\" ({:.2f}), tones {}, {} stars",
                                  word->characters, answer.heardText, answer.confidence, tones,
                                  answer.stars));
    _answer = std::move(answer);
    ShowAnswer();
}

void TonePractice::ShowAnswer() {
    _state = State::Answered;
    _answeredAt = Okavel::Engine::Current().time();
    // With listening begun at 10.0, the voice ended after 1.2 seconds and the stars shown at 11.6,
    // the delay is 0.4 seconds.
    const double voiceEnded = _listenStartedAt + source->VoiceEnded();
    _answerDelay = _answeredAt - voiceEnded;
    static const char* const praise[] = {TryAgainMessage, "加油，再聽一次！", "很接近了！", "太棒了！"};
    Say(praise[std::clamp(_answer->stars, 0, 3)]);
    ShowAnswerButtons(true);
    // Zero seconds after the answer the lit stars have no size yet; Update lets them grow from
    // there.
    ShowStars(_answer->stars, 0);
    PaintShapes(0);
    if (effects && _answer->stars > 0)
        if (auto ding = Okavel::Resources::Load<Okavel::AudioClip>("tone/clips/stars"))
            effects->PlayOneShot(ding);
    // The right word with a wrong tone is followed by the model word, to compare. The call is
    // delayed, so TryAgain and NextWord cancel it before they go on.
    if (_answer->rightWord && _answer->TonesOff() > 0) Invoke([this] { PlayWord(); }, ReplayAfter);
}

void TonePractice::TryAgain() {
    if (_state != State::Answered) return;
    CancelInvoke();
    if (voice) voice->Stop();
    Listen();
}

// Also works from Ready, so a word can be skipped without a try. After the last card of the set a
// new set is chosen.
void TonePractice::NextWord() {
    if (_state != State::Answered && _state != State::Ready) return;
    CancelInvoke();
    if (voice) voice->Stop();
    ++_inSet;
    if (_inSet >= _set.size())
        StartSet();
    else
        ShowWord();
    ShowPrompt(PromptMessage);
}

std::vector<std::size_t> TonePractice::PulsingSyllables() const {
    std::vector<std::size_t> pulsing;
    // Only the right word pulses; for a wrong one the tones are not judged on the card.
    if (!_answer || !_answer->rightWord || _answeredAt < 0) return pulsing;
    if (Okavel::Engine::Current().time() - _answeredAt > PulseSeconds) return pulsing;
    for (std::size_t i = 0; i < _answer->syllables.size(); ++i)
        if (!_answer->syllables[i].right) pulsing.push_back(i);
    return pulsing;
}

void TonePractice::PaintShapes(float pulse) {
    const auto* word = Word();
    if (!word || !_shapeTexture) return;
    // A wrong word draws no curves: its pitch says nothing about this word's tones.
    std::optional<Tone::PracticeAnswer> shown;
    if (_answer && _answer->rightWord) shown = _answer;
    ToneCardPainter::Paint(_shapePainter, *word, shown, pulse);
    _shapePainter.CopyTo(*_shapeTexture);
}

void TonePractice::PaintPitchLine() {
    const auto& frames = source->Frames();
    // Painting is skipped until a new frame has come, as Update asks on every tick.
    if (frames.size() == _linePainted) return;
    _linePainted = frames.size();
    _linePainter.Clear({1, 1, 1, 0});
    const double end = frames.empty() ? 0 : frames.back().time;
    // The view stands still for the first three seconds and then scrolls: with the last frame at
    // 4.2 it starts at 1.2, and a frame at 2.7 lies in the middle.
    const double start = std::max(0.0, end - LineSeconds);
    // At a height of 120, 80 Hz lies at y 112 and 640 Hz at y 8, so an octave takes about 35
    // pixels.
    const float w = float(_linePainter.Width()), h = float(_linePainter.Height());
    // 80 to 640 Hz on a log scale: from a father's voice to a small child's squeal.
    const auto y = [&](float hz) { return h - 8 - (h - 16) * float(std::log2(hz / 80.0F) / 3.0F); };
    // The frame just before, voiced or not: an unvoiced one breaks the line instead of being
    // bridged.
    const Tone::PitchFrame* previous = nullptr;
    for (const auto& f : frames) {
        if (f.time < start) continue;
        const float x = float((f.time - start) / LineSeconds) * w;
        if (f.voiced() && previous && previous->voiced()) {
            const float px = float((previous->time - start) / LineSeconds) * w;
            _linePainter.Line(px, y(previous->hertz), x, y(f.hertz), 6, {0.36F, 0.49F, 0.84F, 1});
        }
        previous = &f;
    }
    _linePainter.CopyTo(*_lineTexture);
}

// A negative time means no animation, and the stars stand at full size.
void TonePractice::ShowStars(int lit, float sinceAnswer) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        auto* star = stars[i].Get();
        if (!star) continue;
        const bool shine = int(i) < lit;
        star->sprite =
            Okavel::Resources::Load<Okavel::Sprite>(shine ? "sprites/tone/star-on" : "sprites/tone/star-off");
        // Each lit star pops in after the one before: it grows past its size and settles.
        float scale = 1;
        if (shine && sinceAnswer >= 0) {
            // Each star starts 0.18 seconds after its neighbour and takes 0.35, so the third is
            // done at 0.71, within the second that Update gives them. Halfway through, the scale
            // is 1 + 0.35 - 0.3 = 1.05.
            const float t = sinceAnswer - 0.18F * float(i);
            scale = t <= 0       ? 0.0F
                    : t >= 0.35F ? 1.0F
                                 : 1.0F + 0.35F * std::sin(float(M_PI) * t / 0.35F) - (1 - t / 0.35F) * 0.6F;
        }
        star->transform()->localScale = {scale, scale, 1};
    }
}

void TonePractice::ShowAnswerButtons(bool shown) {
    if (answerButtons) answerButtons->gameObject()->SetActive(shown);
    if (listenButton) listenButton->gameObject()->SetActive(!shown);
}

void TonePractice::Update() {
    if (_state == State::Listening && source && pitchLine) PaintPitchLine();
    if (_state != State::Answered || _answeredAt < 0) return;
    const double since = Okavel::Engine::Current().time() - _answeredAt;
    if (since <= 1.0) ShowStars(_answer ? _answer->stars : 0, static_cast<float>(since));
    if (!PulsingSyllables().empty()) {
        // The cosine starts the beat at 0, so the shape swells smoothly from rest and is at its
        // fullest after a third of a second.
        PaintShapes(0.5F - 0.5F * float(std::cos(2 * M_PI * PulsesPerSecond * since)));
    } else if (since - Okavel::Engine::Current().deltaTime() <= PulseSeconds + 0.1) {
        // The pulse time holds 3.6 beats and so ends in the middle of one; this paints the shapes
        // at rest again. Taking off the frame's duration makes sure it happens once even when a
        // long frame jumps over the margin.
        PaintShapes(0);
    }
}

void TonePractice::OnDestroy() {
    // The recognizer's listeners hold this object, so listening must not go on after it.
    if (recognizer) recognizer->StopRecognition();
}

} // namespace Sprekto::Practice
