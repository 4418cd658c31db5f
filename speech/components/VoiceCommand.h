#pragma once
// One spoken command: the phrases that say it, and what to call when one is heard.
#include "platform/core/EventList.h"
#include "platform/core/Record.h"

#include <string>
#include <vector>

namespace Sprekto::Components {

using SpokenEvent = Okavel::EventList<>;

struct VoiceCommand {
    std::vector<std::string> phrases;
    SpokenEvent onSpoken;

    static void Describe(Okavel::RecordBuilder<VoiceCommand>& r) {
        r.Field("phrases", &VoiceCommand::phrases).Field("onSpoken", &VoiceCommand::onSpoken);
    }
};

} // namespace Sprekto::Components
