/*
 * Decodes utterances with a loaded model and adds up how far the heard words are from the spoken
 * ones. Evaluate drives the rest: it turns word indices into text, times Recognize, counts with
 * WordErrors and gathers a Score. Recognize flattens the texts of RecognizeUtterances into single
 * words, so where the stream was cut into results does not affect the error count.
 */
#include "tools/wordmodel/Evaluation.h"

#include "speech/core/RecognizerWrapper.h"
#include "speech/core/Result.h"
#include "speech/native/Model.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace Okavel::WordModel {

std::shared_ptr<Vosk::Model> LoadWordModel(const std::string& folder) {
    auto model = std::make_shared<Vosk::Model>(folder);
    // The wrapper object can exist around a null native pointer, so that pointer is tested here,
    // before a caller decodes with it.
    if (!Vosk::Model::getCPtr(model.get()))
        throw std::runtime_error("libvosk refused the model at " + folder);
    return model;
}

std::vector<std::string> RecognizeUtterances(const std::shared_ptr<Vosk::Model>& model,
                                             const std::vector<float>& samples, const std::string& grammar) {
    constexpr size_t Block = SampleRate / 10;
    Sprekto::Core::RecognizerWrapper wrapper;
    wrapper.SpeechModel = model;
    wrapper.Vocabulary = grammar;
    wrapper.Start(SampleRate);
    for (size_t at = 0; at < samples.size(); at += Block)
        wrapper.EnqueueSamples(samples.data() + at, int(std::min(Block, samples.size() - at)));
    // Stop follows the last block and Join follows Stop; the failure message and the results are
    // read only after both.
    wrapper.Stop();
    wrapper.Join();
    if (!wrapper.FailureMessage().empty())
        throw std::runtime_error("recognition failed: " + wrapper.FailureMessage());
    std::vector<std::string> texts;
    // Results are taken until a null comes back; one that is not a Core::Result is passed over.
    while (auto next = wrapper.GetNextResult())
        if (auto* result = dynamic_cast<Sprekto::Core::Result*>(next.get())) texts.push_back(result->text);
    return texts;
}

std::vector<std::string> Recognize(const std::shared_ptr<Vosk::Model>& model,
                                   const std::vector<float>& samples, const std::string& grammar) {
    std::vector<std::string> words;
    for (const auto& utterance : RecognizeUtterances(model, samples, grammar)) {
        std::istringstream text(utterance);
        for (std::string word; text >> word;)
            words.push_back(word);
    }
    return words;
}

long WordErrors(const std::vector<std::string>& spoken, const std::vector<std::string>& heard) {
    // Two rows of the edit distance table are enough: row[j] is the cost of turning the spoken
    // words so far into the first j heard ones. Spoken "a b" against heard "b" starts at [0, 1],
    // goes to [1, 1] and ends at [2, 1], so one error. With nothing spoken, the first row already
    // gives heard.size().
    std::vector<long> row(heard.size() + 1), next(heard.size() + 1);
    for (size_t j = 0; j <= heard.size(); ++j)
        row[j] = long(j);
    for (size_t i = 1; i <= spoken.size(); ++i) {
        next[0] = long(i);
        for (size_t j = 1; j <= heard.size(); ++j)
            next[j] =
                std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (spoken[i - 1] == heard[j - 1] ? 0 : 1)});
        row.swap(next);
    }
    return row[heard.size()];
}

Score Evaluate(const std::shared_ptr<Vosk::Model>& model, const Vocabulary& vocabulary,
               const std::vector<Utterance>& utterances, std::vector<std::string>* mistakes) {
    Score score;
    for (size_t index = 0; index < utterances.size(); ++index) {
        const Utterance& utterance = utterances[index];
        std::vector<std::string> spoken;
        for (int word : utterance.words)
            spoken.push_back(vocabulary.Words()[size_t(word)].word);
        const auto started = std::chrono::steady_clock::now();
        const auto heard = Recognize(model, utterance.samples);
        score.decodingSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        score.audioSeconds += double(utterance.samples.size()) / SampleRate;
        const long errors = WordErrors(spoken, heard);
        // Silence or noise alone counts each word heard as an error of its own.
        score.words += long(spoken.size());
        score.errors += errors;
        ++score.utterances;
        if (errors == 0) continue;
        ++score.wrongUtterances;
        // The counts are complete by now, so the score is the same with or without a list.
        // Utterances are numbered from 0 in its lines.
        if (!mistakes) continue;
        std::string line = "#";
        line += std::to_string(index);
        line += " spoken \"";
        line += Transcript(vocabulary, utterance.words);
        line += "\", heard \"";
        for (size_t i = 0; i < heard.size(); ++i) {
            if (i > 0) line += ' ';
            line += heard[i];
        }
        mistakes->push_back(line + "\"");
    }
    return score;
}

} // namespace Okavel::WordModel
