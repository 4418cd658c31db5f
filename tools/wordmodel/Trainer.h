#pragma once
// Trains the acoustic model of a word model: renders the training corpus, labels
// its frames uniformly, then alternates network training with re-alignment under
// the network. Deterministic for a seed.
#include "tools/wordmodel/Corpus.h"
#include "tools/wordmodel/Features.h"
#include "tools/wordmodel/HmmLayout.h"
#include "tools/wordmodel/Network.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Okavel::WordModel {

struct TrainingConfig {
    CorpusSize corpus;
    std::vector<int> offsets = SpliceOffsets();
    int hidden = 192;
    // Epochs after the uniform alignment and after each re-alignment.
    std::vector<int> epochs = {3, 2, 2};
    float learningRate = 0.08F;
    float momentum = 0.9F;
    int batch = 128;
    float garbageShare = 0.2F;
    // Where a garbage frame scores between a wrong word's frame (0) and the right one's (1).
    double garbageLead = 0.5;
    // Share of silence frames kept for training; the rest only widen the priors' view.
    double silenceKept = 0.5;
    uint32_t seed = 1;
    int threads = 2; // for rendering the corpus
};

struct AcousticModel {
    std::vector<int> offsets; // of the spliced frames
    FeatureNormaliser normaliser;
    Network network;
    std::vector<double> priors;         // per pdf, as the decoder divides them out
    std::vector<double> selfLoopChance; // per pdf, from the last alignment
};

using TrainingLog = std::function<void(const std::string&)>;

AcousticModel TrainAcousticModel(const Vocabulary& vocabulary, const HmmLayout& layout,
                                 const TrainingConfig& config, const std::filesystem::path& scratch,
                                 const TrainingLog& log);

// Log-likelihood scores (log-posterior minus log-prior) of every frame, the form the
// decoder sees.
std::vector<float> Scores(const AcousticModel& model, const FeatureMatrix& features);

} // namespace Okavel::WordModel
