#include "speech/tone/PitchTracker.h"

#include <algorithm>
#include <cmath>

namespace Sprekto::Tone {

PitchTracker::PitchTracker(PitchTrackerSettings settings)
    : _settings(settings), _window(static_cast<std::size_t>(settings.windowSeconds * settings.sampleRate)),
      _hop(std::max<std::size_t>(1, static_cast<std::size_t>(settings.hopSeconds * settings.sampleRate))),
      _minLag(static_cast<std::size_t>(settings.sampleRate / settings.maxHertz)),
      _maxLag(static_cast<std::size_t>(settings.sampleRate / settings.minHertz) + 1) {
    _difference.resize(_maxLag + 2);
}

void PitchTracker::Reset() {
    _buffer.clear();
    _bufferStart = 0;
    _nextFrame = 0;
    _frames.clear();
    _loudest = 0;
}

std::vector<PitchFrame> PitchTracker::Push(const float* samples, std::size_t count) {
    _buffer.insert(_buffer.end(), samples, samples + count);
    std::vector<PitchFrame> fresh;
    const std::size_t span = _window + _maxLag;
    while (_nextFrame + span <= _bufferStart + _buffer.size()) {
        fresh.push_back(Analyse(_nextFrame - _bufferStart));
        _nextFrame += _hop;
    }
    const std::size_t keep = _nextFrame - _bufferStart;
    if (keep > 0 && keep <= _buffer.size()) {
        _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(keep));
        _bufferStart += keep;
    }
    ApplyLoudnessGate(fresh);
    _frames.insert(_frames.end(), fresh.begin(), fresh.end());
    return fresh;
}

PitchFrame PitchTracker::Analyse(std::size_t start) {
    const float* x = _buffer.data() + start;
    PitchFrame frame;
    frame.time = (double(_bufferStart + start) + double(_window + _maxLag) / 2) / _settings.sampleRate;
    double energy = 0;
    for (std::size_t i = 0; i < _window; ++i)
        energy += double(x[i]) * x[i];
    frame.level = static_cast<float>(std::sqrt(energy / double(_window)));

    // d(tau) = sum (x[i] - x[i + tau])^2, the difference of the window with itself shifted.
    for (std::size_t tau = _minLag; tau <= _maxLag; ++tau) {
        // Eight running sums let the compiler use vector lanes without reordering
        // one sum's additions.
        float sums[8] = {};
        const float* y = x + tau;
        std::size_t i = 0;
        for (; i + 8 <= _window; i += 8)
            for (std::size_t k = 0; k < 8; ++k) {
                const float d = x[i + k] - y[i + k];
                sums[k] += d * d;
            }
        float sum = 0;
        for (; i < _window; ++i)
            sum += (x[i] - y[i]) * (x[i] - y[i]);
        for (float part : sums)
            sum += part;
        _difference[tau] = sum;
    }
    // Cumulative mean normalisation from lag 1 would need the short lags too; they
    // are below any voice we follow, so the mean starts at the shortest lag kept.
    double running = 0;
    std::size_t best = 0;
    float bestValue = 1e30F;
    std::vector<float>& d = _difference;
    for (std::size_t tau = _minLag; tau <= _maxLag; ++tau) {
        running += d[tau];
        const float normalised =
            running > 0 ? static_cast<float>(d[tau] * double(tau - _minLag + 1) / running) : 1.0F;
        d[tau] = normalised;
    }
    for (std::size_t tau = _minLag + 1; tau < _maxLag; ++tau) {
        if (d[tau] < _settings.threshold) {
            while (tau + 1 < _maxLag && d[tau + 1] < d[tau])
                ++tau;
            best = tau;
            bestValue = d[tau];
            break;
        }
        if (d[tau] < bestValue) {
            bestValue = d[tau];
            best = tau;
        }
    }
    frame.clarity = std::clamp(1.0F - bestValue, 0.0F, 1.0F);
    if (best <= _minLag || best >= _maxLag || frame.clarity < _settings.voicedClarity) return frame;
    // A parabola through the dip and its neighbours places it between samples.
    const float a = d[best - 1], b = d[best], c = d[best + 1];
    const float denominator = a - 2 * b + c;
    const float shift = std::abs(denominator) > 1e-12F ? 0.5F * (a - c) / denominator : 0.0F;
    frame.hertz = static_cast<float>(_settings.sampleRate / (double(best) + std::clamp(shift, -1.0F, 1.0F)));
    return frame;
}

void PitchTracker::ApplyLoudnessGate(std::vector<PitchFrame>& fresh) {
    for (const auto& f : fresh)
        _loudest = std::max(_loudest, f.level);
    // A fixed floor catches a quiet room; the relative one catches breath and
    // the echo of the room after a loud word.
    const float floor = _settings.silenceLevel > 0 ? _settings.silenceLevel : _loudest * 0.06F;
    for (auto& f : fresh)
        if (f.level <= floor || f.level <= 0) f.hertz = 0;
}

std::vector<PitchFrame> PitchTracker::Track(const std::vector<float>& samples,
                                            PitchTrackerSettings settings) {
    PitchTracker tracker(settings);
    tracker.Push(samples.data(), samples.size());
    // A whole recording knows its loudest window: gate every frame against it.
    auto frames = tracker.Frames();
    float loudest = 0;
    for (const auto& f : frames)
        loudest = std::max(loudest, f.level);
    const float floor = settings.silenceLevel > 0 ? settings.silenceLevel : loudest * 0.06F;
    for (auto& f : frames)
        if (f.level <= floor) f.hertz = 0;
    return frames;
}

} // namespace Sprekto::Tone
