#pragma once
// One spoken command: the phrases that say it, and what to call when one is heard.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace Sprekto::Components {

using SpokenEvent = Okavel::EventList<>;

struct VoiceCommand {
    std::vector<std::string> phrases;
    SpokenEvent onSpoken;
};

} // namespace Sprekto::Components

template <> struct Okavel::FieldCodec<Sprekto::Components::VoiceCommand> {
    static void Load(const Json& j, Sprekto::Components::VoiceCommand& v, LoadContext& c) {
        if (!j.is_object() || !j.contains("phrases")) return c.Error("a voice command needs \"phrases\"");
        FieldCodec<std::vector<std::string>>::Load(j["phrases"], v.phrases, c);
        if (j.contains("onSpoken"))
            FieldCodec<Sprekto::Components::SpokenEvent>::Load(j["onSpoken"], v.onSpoken, c);
    }
    static void Copy(const Sprekto::Components::VoiceCommand& from, Sprekto::Components::VoiceCommand& to,
                     const CloneMap& map) {
        to.phrases = from.phrases;
        FieldCodec<Sprekto::Components::SpokenEvent>::Copy(from.onSpoken, to.onSpoken, map);
    }
};
