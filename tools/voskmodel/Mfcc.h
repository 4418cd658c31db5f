#pragma once
// Kaldi's MFCC recipe for the options written to conf/mfcc.conf (no dither, no
// energy, 23 mel bins, 13 cepstra, lifter 22), so that the acoustic model can be
// trained analytically on the very features libvosk will compute.
#include <vector>

namespace Okavel::VoskModel {

constexpr int MfccDim = 13;

std::vector<std::vector<double>> ComputeMfcc(const std::vector<float>& samples, int sampleRate);

} // namespace Okavel::VoskModel
