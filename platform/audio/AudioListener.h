#pragma once
// The ear of the scene. Its static reads give what the mixer last played.
#include "platform/core/Reflection.h"

#include <span>

namespace Okavel {

class AudioListener : public Component {
    OKAVEL_COMPONENT(AudioListener, Component)
public:
    // Fills samples with the latest output of one channel, oldest first.
    static void GetOutputData(std::span<float> samples, int channel);
};

} // namespace Okavel
