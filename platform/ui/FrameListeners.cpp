#include "platform/ui/FrameListeners.h"

#include "platform/core/ProcessState.h"

#include <algorithm>

namespace Okavel {

namespace {
int nextId = 1;
[[maybe_unused]] const bool frameListenersReset =
    ProcessState::AddReset(ProcessState::Stage::Core, "frame listeners", [] { FrameListeners::Reset(); });
} // namespace

std::vector<FrameListeners::Entry>& FrameListeners::List() {
    static std::vector<Entry> list;
    return list;
}

int FrameListeners::Add(Listener listener) {
    int id = nextId++;
    List().push_back({id, std::move(listener)});
    return id;
}

void FrameListeners::Remove(int id) {
    std::erase_if(List(), [id](const Entry& e) { return e.id == id; });
}

bool FrameListeners::Any() {
    return !List().empty();
}

void FrameListeners::Publish(const FramePixels& frame) {
    // A listener may subscribe or leave while the frame is handed round.
    auto copy = List();
    for (auto& e : copy)
        e.listener(frame);
}

void FrameListeners::Reset() {
    List().clear();
}

} // namespace Okavel
