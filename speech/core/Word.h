#pragma once
#include <string>

namespace Sprekto::Core {

struct Word {
    float conf = 0;  // confidence
    float start = 0; // seconds
    float end = 0;   // seconds
    std::string word;
};

} // namespace Sprekto::Core
