#pragma once
// Measures a word model the way the app uses it: each utterance decoded through the
// real libvosk by the app's own RecognizerWrapper, in 0.1 s blocks, and the texts of
// its final results compared word by word with what was spoken.
#include "tools/wordmodel/Corpus.h"

#include <memory>
#include <string>
#include <vector>

namespace Vosk {
class Model;
}

namespace Okavel::WordModel {

// The model at `folder`, or a runtime_error when libvosk refuses it.
std::shared_ptr<Vosk::Model> LoadWordModel(const std::string& folder);

// The texts of libvosk's final results for `samples`, in order: one per utterance
// that its endpoint ended mid-stream, then the rest; `grammar` is a runtime grammar
// in libvosk's JSON form, empty for free decoding.
std::vector<std::string> RecognizeUtterances(const std::shared_ptr<Vosk::Model>& model,
                                             const std::vector<float>& samples,
                                             const std::string& grammar = {});

// The words of all those final results.
std::vector<std::string> Recognize(const std::shared_ptr<Vosk::Model>& model,
                                   const std::vector<float>& samples, const std::string& grammar = {});

struct Score {
    long words = 0, errors = 0; // reference words; substitutions + deletions + insertions
    long utterances = 0, wrongUtterances = 0;
    double audioSeconds = 0, decodingSeconds = 0;

    double WordErrorRate() const { return words ? double(errors) / double(words) : 0.0; }
    double RealTimeFactor() const { return audioSeconds > 0 ? decodingSeconds / audioSeconds : 0.0; }
};

// Edit distance between the words spoken and the words heard.
long WordErrors(const std::vector<std::string>& spoken, const std::vector<std::string>& heard);

// Decodes every utterance; `mistakes`, when given, gets one line per utterance heard wrong.
Score Evaluate(const std::shared_ptr<Vosk::Model>& model, const Vocabulary& vocabulary,
               const std::vector<Utterance>& utterances, std::vector<std::string>* mistakes = nullptr);

} // namespace Okavel::WordModel
