#pragma once
// One syllable's stretch of a spoken word, with the pitch of its voiced frames.
#include <vector>

namespace Sprekto::Tone {

struct Syllable {
    double begin = 0, end = 0; // seconds of the recording
    std::vector<double> times; // of the voiced frames
    std::vector<float> hertz;  // their pitch

    double Duration() const { return end - begin; }
};

} // namespace Sprekto::Tone
