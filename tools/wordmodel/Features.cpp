/*
 * Turns samples into a flat matrix of cepstra and prepares the network's input from it. Estimate
 * derives one mean and one scale per cepstrum from a set of matrices, and Splice applies them
 * while it copies a frame's neighbours side by side.
 */
#include "tools/wordmodel/Features.h"

#include "tools/voskmodel/Mfcc.h"
#include "tools/wordmodel/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace Okavel::WordModel {

// Rows are addressed by this width everywhere, while ComputeFeatures appends whatever ComputeMfcc
// gives per frame.
static_assert(CepstraPerFrame == VoskModel::MfccDim);

FeatureMatrix ComputeFeatures(const std::vector<float>& samples) {
    const auto frames = VoskModel::ComputeMfcc(samples, SampleRate);
    FeatureMatrix matrix;
    matrix.frames = int(frames.size());
    matrix.values.reserve(frames.size() * CepstraPerFrame);
    for (const auto& frame : frames)
        for (double value : frame)
            matrix.values.push_back(float(value));
    return matrix;
}

// At 16000 samples a second, frame 2 has its centre at 2 * 160 + 200 = 520.
size_t FrameCentre(int frame) {
    return size_t(frame) * (SampleRate / 100) + SampleRate / 80;
}

FeatureNormaliser FeatureNormaliser::Estimate(const std::vector<FeatureMatrix>& features) {
    std::vector<double> sum(CepstraPerFrame, 0.0), squares(CepstraPerFrame, 0.0);
    double count = 0;
    for (const auto& matrix : features)
        for (int t = 0; t < matrix.frames; ++t, ++count)
            for (int d = 0; d < CepstraPerFrame; ++d) {
                const double value = matrix.values[size_t(t) * CepstraPerFrame + d];
                sum[d] += value;
                squares[d] += value * value;
            }
    FeatureNormaliser normaliser;
    for (int d = 0; d < CepstraPerFrame; ++d) {
        const double mean = count ? sum[d] / count : 0.0;
        // Mean of squares minus square of the mean. Without frames the result is mean 0 and scale
        // 1; the floor below keeps a constant cepstrum's scale at 1000 or less.
        const double variance = count ? squares[d] / count - mean * mean : 1.0;
        normaliser.mean.push_back(float(mean));
        normaliser.inverseDeviation.push_back(float(1.0 / std::sqrt(std::max(variance, 1e-6))));
    }
    return normaliser;
}

const std::vector<int>& SpliceOffsets() {
    static const std::vector<int> offsets = {-12, -9, -6, -4, -2, -1, 0, 1, 2, 4, 6, 9, 12};
    return offsets;
}

void Splice(const FeatureMatrix& features, int t, const std::vector<int>& offsets,
            const FeatureNormaliser& normaliser, float* out) {
    for (int offset : offsets) {
        // Needs at least one frame. With 50 frames, t = 1 and offset -4 read frame 0, t = 48 and
        // offset 12 read frame 49.
        const int source = std::clamp(t + offset, 0, features.frames - 1);
        const float* row = &features.values[size_t(source) * CepstraPerFrame];
        for (int d = 0; d < CepstraPerFrame; ++d)
            *out++ = (row[d] - normaliser.mean[size_t(d)]) * normaliser.inverseDeviation[size_t(d)];
    }
}

} // namespace Okavel::WordModel
