#pragma once
// Feature frames as libvosk computes them from conf/mfcc.conf (13 cepstra every
// 10 ms), their normalisation over the training data, and the splicing of a frame
// with its neighbours that the network's first layer sees.
#include <cstddef>
#include <vector>

namespace Okavel::WordModel {

constexpr int CepstraPerFrame = 13;

struct FeatureMatrix {
    int frames = 0;
    std::vector<float> values; // frames rows of CepstraPerFrame
};

FeatureMatrix ComputeFeatures(const std::vector<float>& samples);

// The sample at the middle of frame `frame` (25 ms frames every 10 ms).
size_t FrameCentre(int frame);

struct FeatureNormaliser {
    std::vector<float> mean, inverseDeviation; // per cepstrum

    static FeatureNormaliser Estimate(const std::vector<FeatureMatrix>& features);
};

// The frames around a frame that the network sees: dense near it, sparser further
// out, a quarter of a second in all, about a syllable.
const std::vector<int>& SpliceOffsets();

// Writes the normalised frames t + offset for every offset (edge frames repeated, as
// Kaldi pads an utterance) into `out`, offsets.size() * CepstraPerFrame values.
void Splice(const FeatureMatrix& features, int t, const std::vector<int>& offsets,
            const FeatureNormaliser& normaliser, float* out);

} // namespace Okavel::WordModel
