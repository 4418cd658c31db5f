/*
 * A network with one rectified hidden layer and a log-softmax output, trained by gradient descent
 * with momentum. Train splits a batch between two threads; each runs Accumulate, which goes
 * forward through Hidden and Logits and then back to the gradients, and the weights change only
 * after both are done. Weights are stored grouped by source unit, so one input's weights to all
 * hidden units lie side by side and a zero input can be skipped whole. Linear1 and Linear2 turn
 * them into the usual rows per target unit.
 */
#include "tools/wordmodel/Network.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace Okavel::WordModel {

namespace {

// Box-Muller, using the cosine half of each pair. Adding 1 keeps u1 above zero, where the
// logarithm would be infinite.
void Gaussian(std::vector<float>& values, float scale, std::mt19937& engine) {
    for (size_t i = 0; i < values.size(); ++i) {
        const double u1 = (double(engine()) + 1.0) / 4294967297.0, u2 = double(engine()) / 4294967296.0;
        values[i] = float(scale * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2));
    }
}

// out[r] += a * x for a row of `n`.
inline void Axpy(float* out, float a, const float* x, int n) {
    for (int i = 0; i < n; ++i)
        out[i] += a * x[i];
}

} // namespace

Network::Network(int inputs, int hidden, int outputs, uint32_t seed)
    : _inputs(inputs), _hidden(hidden), _outputs(outputs), _w1(size_t(inputs) * hidden),
      _b1(size_t(hidden), 0.1F), _w2(size_t(hidden) * outputs), _b2(size_t(outputs), 0.0F), _v1(_w1.size()),
      _vb1(_b1.size()), _v2(_w2.size()), _vb2(_b2.size()) {
    // One engine fills both matrices in turn, so the seed and the sizes fix all starting weights;
    // swapping the two calls would change them.
    std::mt19937 engine(seed);
    Gaussian(_w1, float(std::sqrt(2.0 / inputs)), engine);
    Gaussian(_w2, float(std::sqrt(1.0 / hidden)), engine);
}

void Network::Hidden(const float* input, int count, std::vector<float>& hidden) const {
    hidden.assign(size_t(count) * _hidden, 0.0F);
    for (int r = 0; r < count; ++r) {
        float* row = &hidden[size_t(r) * _hidden];
        std::copy(_b1.begin(), _b1.end(), row);
        const float* x = input + size_t(r) * _inputs;
        for (int i = 0; i < _inputs; ++i)
            if (x[i] != 0.0F) Axpy(row, x[i], &_w1[size_t(i) * _hidden], _hidden);
        for (int h = 0; h < _hidden; ++h)
            row[h] = std::max(row[h], 0.0F);
    }
}

void Network::Logits(const std::vector<float>& hidden, int count, std::vector<float>& logits) const {
    logits.assign(size_t(count) * _outputs, 0.0F);
    for (int r = 0; r < count; ++r) {
        float* row = &logits[size_t(r) * _outputs];
        std::copy(_b2.begin(), _b2.end(), row);
        const float* h = &hidden[size_t(r) * _hidden];
        for (int j = 0; j < _hidden; ++j)
            if (h[j] != 0.0F) Axpy(row, h[j], &_w2[size_t(j) * _outputs], _outputs);
        // The largest score is taken out before the exponentials, so none exceeds 1 and the sum
        // cannot overflow. Two scores of 1000 give a sum of 2, a shift of about 1000.69 and log
        // probabilities of about -0.69 each.
        const float top = *std::max_element(row, row + _outputs);
        double sum = 0;
        for (int o = 0; o < _outputs; ++o)
            sum += std::exp(double(row[o] - top));
        const float shift = top + float(std::log(sum));
        for (int o = 0; o < _outputs; ++o)
            row[o] -= shift;
    }
}

void Network::Forward(const float* input, int count, std::vector<float>& output) const {
    std::vector<float> hidden;
    Hidden(input, count, hidden);
    Logits(hidden, count, output);
}

double Network::Accumulate(const float* input, const FrameTarget* targets, int count, int garbagePdf,
                           Gradients& gradients) const {
    std::vector<float> hidden, logProbs;
    Hidden(input, count, hidden);
    Logits(hidden, count, logProbs);

    double loss = 0;
    // The output error, turned into probabilities minus targets in place.
    std::vector<float>& error = logProbs;
    for (int r = 0; r < count; ++r) {
        float* row = &error[size_t(r) * _outputs];
        const FrameTarget& target = targets[r];
        // The loss reads the log probabilities, so it must come before the loop that overwrites
        // them. A garbage share of 0.25 asks for 0.75 on the frame's own pdf and 0.25 on garbage;
        // if both are the same pdf, the shares add up to 1.
        loss -= (1.0 - target.garbageShare) * row[target.pdf];
        if (target.garbageShare > 0) loss -= target.garbageShare * row[garbagePdf];
        for (int o = 0; o < _outputs; ++o)
            row[o] = std::exp(row[o]);
        row[target.pdf] -= 1.0F - target.garbageShare;
        if (target.garbageShare > 0) row[garbagePdf] -= target.garbageShare;
    }

    // Earlier contents are dropped, so the gradients cover this call's frames alone, as sums and
    // not means.
    gradients.w1.assign(_w1.size(), 0.0F);
    gradients.b1.assign(_b1.size(), 0.0F);
    gradients.w2.assign(_w2.size(), 0.0F);
    gradients.b2.assign(_b2.size(), 0.0F);
    std::vector<float> hiddenError(hidden.size(), 0.0F);
    for (int r = 0; r < count; ++r) {
        const float* e = &error[size_t(r) * _outputs];
        const float* h = &hidden[size_t(r) * _hidden];
        float* he = &hiddenError[size_t(r) * _hidden];
        Axpy(gradients.b2.data(), 1.0F, e, _outputs);
        for (int j = 0; j < _hidden; ++j) {
            if (h[j] == 0.0F) continue; // the rectifier passes no error where it was off
            const float* w = &_w2[size_t(j) * _outputs];
            Axpy(&gradients.w2[size_t(j) * _outputs], h[j], e, _outputs);
            float sum = 0;
            for (int o = 0; o < _outputs; ++o)
                sum += w[o] * e[o];
            he[j] = sum;
        }
    }
    for (int r = 0; r < count; ++r) {
        const float* x = input + size_t(r) * _inputs;
        const float* he = &hiddenError[size_t(r) * _hidden];
        Axpy(gradients.b1.data(), 1.0F, he, _hidden);
        for (int i = 0; i < _inputs; ++i)
            if (x[i] != 0.0F) Axpy(&gradients.w1[size_t(i) * _hidden], x[i], he, _hidden);
    }
    return loss;
}

double Network::Train(const float* input, const FrameTarget* targets, int count, float learningRate,
                      float momentum, int garbagePdf) {
    // Two halves on two threads, summed in a fixed order: the same result however
    // the threads are scheduled.
    const int first = count / 2;
    // With a single frame the first half is empty: a stays without values, which update reads as
    // zero. The second half then holds the frame, so count must be at least 1.
    Gradients a, b;
    double lossB = 0;
    std::thread second([&] {
        lossB = Accumulate(input + size_t(first) * _inputs, targets + first, count - first, garbagePdf, b);
    });
    const double lossA = first > 0 ? Accumulate(input, targets, first, garbagePdf, a) : 0.0;
    second.join();
    // Both threads read the weights, so no update may start before the join. Dividing by count
    // turns the summed gradients into a mean, which keeps the step independent of the batch size.
    const float step = learningRate / float(count);
    auto update = [&](std::vector<float>& weights, std::vector<float>& velocity, const std::vector<float>& ga,
                      const std::vector<float>& gb) {
        for (size_t i = 0; i < weights.size(); ++i) {
            const float gradient = (ga.empty() ? 0.0F : ga[i]) + gb[i];
            // The velocity carries over from one batch to the next, so the order of batches
            // affects the result.
            velocity[i] = momentum * velocity[i] - step * gradient;
            weights[i] += velocity[i];
        }
    };
    update(_w2, _v2, a.w2, b.w2);
    update(_b2, _vb2, a.b2, b.b2);
    update(_w1, _v1, a.w1, b.w1);
    update(_b1, _vb1, a.b1, b.b1);
    // The loss is summed over the frames and was measured with the weights as they were before
    // this update.
    return lossA + lossB;
}

std::vector<float> Network::Linear1() const {
    // With 3 inputs and 2 hidden units, the weight from input 1 to hidden unit 0 moves from index
    // 2 to index 1.
    std::vector<float> rows(_w1.size());
    for (int i = 0; i < _inputs; ++i)
        for (int h = 0; h < _hidden; ++h)
            rows[size_t(h) * _inputs + i] = _w1[size_t(i) * _hidden + h];
    return rows;
}

std::vector<float> Network::Linear2() const {
    // Rows are output units and columns hidden units, the shape NetworkText passes to WriteMatrix.
    std::vector<float> rows(_w2.size());
    for (int j = 0; j < _hidden; ++j)
        for (int o = 0; o < _outputs; ++o)
            rows[size_t(o) * _hidden + j] = _w2[size_t(j) * _outputs + o];
    return rows;
}

} // namespace Okavel::WordModel
