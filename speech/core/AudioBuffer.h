#pragma once
// One block on its way to the worker: a buffer rented from the pool and how many
// samples at its front are valid.
#include <vector>

namespace Sprekto::Core {

struct AudioBuffer {
    std::vector<float> samples;
    int length = 0;
};

} // namespace Sprekto::Core
