#include "Recorder.h"

namespace Okavel::Testing {

void Recorder::Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("count", &Recorder::count)
        .Field("speed", &Recorder::speed)
        .Field("flag", &Recorder::flag)
        .Field("text", &Recorder::text)
        .Field("tint", &Recorder::tint)
        .Field("offset", &Recorder::offset)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("targets", &Recorder::targets)
        .Event("onSay", &Recorder::onSay)
        .Operation("Ping", &Recorder::Ping)
        .Operation("Say", &Recorder::Say)
        .Operation("Count", &Recorder::Count);
}

OKAVEL_REGISTER(Recorder)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredRecorder = (::Okavel::TypeRegistry::AddAll<Recorder>(), true);

} // namespace Okavel::Testing
