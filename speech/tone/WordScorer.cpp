#include "speech/tone/WordScorer.h"

#include "speech/tone/StarRule.h"
#include "speech/tone/SyllableSegmenter.h"
#include "speech/tone/ToneClassifier.h"
#include "speech/tone/ToneContour.h"
#include "speech/tone/ToneShape.h"

#include <cmath>

namespace Sprekto::Tone {

namespace {

double VoicedSeconds(const std::vector<PitchFrame>& frames) {
    if (frames.size() < 2) return 0;
    const double hop = frames[1].time - frames[0].time;
    double seconds = 0;
    for (const auto& f : frames)
        seconds += f.voiced() ? hop : 0;
    return seconds;
}

// Where the child's curve keeps to the target's shape: compared after both are
// centred, since the shape says how the pitch moves, not where the voice sits.
std::vector<bool> Follows(const std::vector<float>& curve, Tone target, bool right) {
    std::vector<bool> follows(curve.size(), right);
    if (curve.size() < 2) return follows;
    float curveMean = 0, shapeMean = 0;
    std::vector<float> shape(curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        shape[i] = ToneShape::SemitonesAt(target, float(i) / float(curve.size() - 1));
        curveMean += curve[i];
        shapeMean += shape[i];
    }
    curveMean /= float(curve.size());
    shapeMean /= float(curve.size());
    // A right tone is green except where it strays far; a wrong one orange except
    // where it happens to run with the shape.
    const float tolerance = right ? 2.5F : 0.8F;
    for (std::size_t i = 0; i < curve.size(); ++i)
        follows[i] = std::abs((curve[i] - curveMean) - (shape[i] - shapeMean)) <= tolerance;
    return follows;
}

std::optional<std::pair<double, double>> WordTimes(const Core::Result& result,
                                                   const std::string& characters) {
    for (const auto& w : result.result)
        if (w.word == characters && w.end > w.start) return std::pair<double, double>(w.start, w.end);
    return std::nullopt;
}

} // namespace

PracticeAnswer WordScorer::Score(const PracticeWord& word, const std::optional<Core::Result>& result,
                                 const std::vector<PitchFrame>& frames, SpeakerPitch& speaker) {
    PracticeAnswer answer;
    answer.heardSpeech = VoicedSeconds(frames) >= MinimumVoiceSeconds;
    if (!answer.heardSpeech) return answer;
    if (result) {
        answer.heardText = result->text;
        for (const auto& w : result->result)
            if (w.word == word.characters) answer.confidence = std::max(answer.confidence, w.conf);
        // Without word details the text is all there is; libvosk gives details
        // whenever they are asked for, so this is a recognizer set up without.
        if (result->result.empty() && result->text == word.characters) answer.confidence = 1;
        answer.rightWord = result->text == word.characters && answer.confidence >= MinimumConfidence;
    }
    const int count = static_cast<int>(word.syllables.size());
    const auto syllables =
        SyllableSegmenter::Split(frames, count, result ? WordTimes(*result, word.characters) : std::nullopt);
    const float median = SpeakerPitch::Median(syllables);
    const float reference = speaker.Reference(median);
    speaker.Hear(median);
    for (std::size_t i = 0; i < word.syllables.size(); ++i) {
        SyllableAnswer s;
        s.target = word.spokenTones[i];
        if (i < syllables.size() && syllables.size() == word.syllables.size()) {
            s.heard = ToneClassifier::Classify(ToneContour::From(syllables[i], reference), i > 0);
            s.curve = ToneContour::Smoothed(syllables[i], reference);
        } else {
            // The voice held fewer syllables than the word: this one was not said.
            s.heard = Tone::Neutral;
        }
        s.right = !s.curve.empty() && word.Accepts(i, s.heard);
        s.follows = Follows(s.curve, s.target, s.right);
        answer.syllables.push_back(std::move(s));
    }
    answer.stars = StarRule::Stars(answer.rightWord, answer.TonesOff());
    return answer;
}

} // namespace Sprekto::Tone
