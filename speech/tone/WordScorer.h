#pragma once
// Scores one try at a word: the recognizer's verdict on the word (restricted to
// the word and "[unk]") and the tones of the voice, syllable by syllable.
#include "speech/core/Result.h"
#include "speech/tone/PitchTracker.h"
#include "speech/tone/PracticeAnswer.h"
#include "speech/tone/PracticeWord.h"
#include "speech/tone/SpeakerPitch.h"

#include <optional>

namespace Sprekto::Tone {

class WordScorer {
public:
    // Below this libvosk's word confidence the word was a guess, not heard.
    static constexpr float MinimumConfidence = 0.5F;
    // Less voice than this is silence, a cough or a breath.
    static constexpr double MinimumVoiceSeconds = 0.12;

    // `result`: the recognizer's final result with word details; none when the
    // recognizer gave none. `speaker` learns the voice of every scored try.
    static PracticeAnswer Score(const PracticeWord& word, const std::optional<Core::Result>& result,
                                const std::vector<PitchFrame>& frames, SpeakerPitch& speaker);
};

} // namespace Sprekto::Tone
