#include "tools/voskmodel/Mfcc.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace Okavel::VoskModel {

namespace {

constexpr int NumMelBins = 23;
constexpr double LowFrequency = 20.0;
constexpr double CepstralLifter = 22.0;
constexpr double PreemphasisCoefficient = 0.97;

double Mel(double frequency) {
    return 1127.0 * std::log(1.0 + frequency / 700.0);
}

std::vector<std::vector<double>> MelBanks(int paddedLength, int sampleRate) {
    int fftBins = paddedLength / 2;
    double binWidth = double(sampleRate) / paddedLength;
    double melLow = Mel(LowFrequency);
    double melHigh = Mel(sampleRate / 2.0);
    double delta = (melHigh - melLow) / (NumMelBins + 1);
    std::vector<std::vector<double>> banks(NumMelBins, std::vector<double>(fftBins, 0.0));
    for (int bin = 0; bin < NumMelBins; ++bin) {
        double left = melLow + bin * delta;
        double center = melLow + (bin + 1) * delta;
        double right = melLow + (bin + 2) * delta;
        for (int i = 0; i < fftBins; ++i) {
            double mel = Mel(binWidth * i);
            if (mel <= left || mel >= right) continue;
            banks[bin][i] = mel <= center ? (mel - left) / (center - left) : (right - mel) / (right - center);
        }
    }
    return banks;
}

// In place, iterative radix-2; `values` has a power-of-two size.
void Fft(std::vector<std::complex<double>>& values, const std::vector<std::complex<double>>& twiddle) {
    const size_t n = values.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const size_t stride = n / length;
        for (size_t start = 0; start < n; start += length)
            for (size_t k = 0; k < length / 2; ++k) {
                const auto odd = values[start + k + length / 2] * twiddle[k * stride];
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
            }
    }
}

} // namespace

std::vector<std::vector<double>> ComputeMfcc(const std::vector<float>& samples, int sampleRate) {
    const int frameLength = sampleRate / 40; // 25 ms
    const int frameShift = sampleRate / 100; // 10 ms
    int padded = 1;
    while (padded < frameLength)
        padded *= 2;
    const auto banks = MelBanks(padded, sampleRate);

    std::vector<double> window(frameLength);
    for (int i = 0; i < frameLength; ++i)
        window[i] = std::pow(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (frameLength - 1)), 0.85);

    std::vector<std::vector<double>> dct(MfccDim, std::vector<double>(NumMelBins));
    for (int k = 0; k < MfccDim; ++k)
        for (int n = 0; n < NumMelBins; ++n)
            dct[k][n] = k == 0 ? std::sqrt(1.0 / NumMelBins)
                               : std::sqrt(2.0 / NumMelBins) *
                                     std::cos(std::numbers::pi / NumMelBins * (n + 0.5) * k);

    // Twiddle factors of the radix-2 FFT over the padded frame.
    std::vector<std::complex<double>> twiddle(padded / 2);
    for (int i = 0; i < padded / 2; ++i)
        twiddle[i] = std::polar(1.0, -2.0 * std::numbers::pi * i / padded);
    std::vector<std::complex<double>> spectrum(padded);

    std::vector<std::vector<double>> features;
    if (int(samples.size()) < frameLength) return features;
    const int frames = 1 + (int(samples.size()) - frameLength) / frameShift;
    std::vector<double> frame(padded);
    for (int f = 0; f < frames; ++f) {
        std::fill(frame.begin(), frame.end(), 0.0);
        double mean = 0;
        for (int i = 0; i < frameLength; ++i)
            mean += frame[i] = samples[f * frameShift + i];
        mean /= frameLength;
        for (int i = 0; i < frameLength; ++i)
            frame[i] -= mean;
        for (int i = frameLength - 1; i > 0; --i)
            frame[i] -= PreemphasisCoefficient * frame[i - 1];
        frame[0] -= PreemphasisCoefficient * frame[0];
        for (int i = 0; i < frameLength; ++i)
            frame[i] *= window[i];

        for (int i = 0; i < padded; ++i)
            spectrum[i] = frame[i];
        Fft(spectrum, twiddle);
        std::vector<double> power(padded / 2);
        for (int k = 0; k < padded / 2; ++k)
            power[k] = std::norm(spectrum[k]);
        std::vector<double> logMel(NumMelBins);
        for (int b = 0; b < NumMelBins; ++b) {
            double energy = 0;
            for (int k = 0; k < padded / 2; ++k)
                energy += banks[b][k] * power[k];
            logMel[b] = std::log(std::max(energy, double(std::numeric_limits<float>::epsilon())));
        }
        std::vector<double> cepstrum(MfccDim, 0.0);
        for (int k = 0; k < MfccDim; ++k) {
            for (int n = 0; n < NumMelBins; ++n)
                cepstrum[k] += dct[k][n] * logMel[n];
            cepstrum[k] *= 1.0 + 0.5 * CepstralLifter * std::sin(std::numbers::pi * k / CepstralLifter);
        }
        features.push_back(std::move(cepstrum));
    }
    return features;
}

} // namespace Okavel::VoskModel
