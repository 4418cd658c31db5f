#pragma once
// The acoustic model: spliced feature frames -> affine -> rectified linear ->
// affine -> log-softmax over the pdfs, trained by minibatch stochastic gradient
// descent with momentum on cross-entropy against (possibly soft) targets. Plain
// loops over contiguous rows; every run with the same seed and data gives the
// same weights.
#include <cstdint>
#include <random>
#include <vector>

namespace Okavel::WordModel {

struct FrameTarget {
    int pdf = 0;
    // Share of the target moved onto the garbage pdf (speech frames only), so that
    // the garbage pdf learns "some speech" without taking any word's place.
    float garbageShare = 0;
};

class Network {
public:
    Network(int inputs, int hidden, int outputs, uint32_t seed);

    int Inputs() const { return _inputs; }
    int Hidden() const { return _hidden; }
    int Outputs() const { return _outputs; }

    // `input` holds `count` rows of Inputs() values; `output` gets count rows of
    // Outputs() log-probabilities.
    void Forward(const float* input, int count, std::vector<float>& output) const;
    // One update on a minibatch (its two halves on two threads); returns its summed cross-entropy.
    double Train(const float* input, const FrameTarget* targets, int count, float learningRate,
                 float momentum, int garbagePdf);

    // Row-major as Kaldi writes them: linear1 is Hidden() rows of Inputs(), linear2
    // is Outputs() rows of Hidden().
    std::vector<float> Linear1() const;
    const std::vector<float>& Bias1() const { return _b1; }
    std::vector<float> Linear2() const;
    const std::vector<float>& Bias2() const { return _b2; }

private:
    struct Gradients {
        std::vector<float> w1, b1, w2, b2;
    };
    double Accumulate(const float* input, const FrameTarget* targets, int count, int garbagePdf,
                      Gradients& gradients) const;
    void Hidden(const float* input, int count, std::vector<float>& hidden) const;
    void Logits(const std::vector<float>& hidden, int count, std::vector<float>& logits) const;

    int _inputs, _hidden, _outputs;
    // Stored input-major (w1: Inputs() rows of Hidden(), w2: Hidden() rows of Outputs())
    // so that every inner loop runs along a contiguous row.
    std::vector<float> _w1, _b1, _w2, _b2;
    std::vector<float> _v1, _vb1, _v2, _vb2; // momentum
};

} // namespace Okavel::WordModel
