#include "platform/core/ProcessState.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/QuitRequest.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Okavel {

namespace {
struct Part {
    ProcessState::Stage stage;
    std::string what;
    std::function<void()> reset;
};

std::mutex& PartsMutex() {
    static std::mutex m;
    return m;
}
std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}

[[maybe_unused]] const bool coreParts = [] {
    ProcessState::AddReset(ProcessState::Stage::Core, "resources", [] {
        Resources::SetRoot("content");
        Resources::SetSharedRoot({});
        Resources::ClearCache();
        Resources::SetMemoryBudget(Resources::defaultMemoryBudget);
    });
    ProcessState::AddReset(ProcessState::Stage::Core, "state machine globals",
                           [] { StateMachine::Globals().Clear(); });
    ProcessState::AddReset(ProcessState::Stage::Core, "quit request", [] { QuitRequest::Clear(); });
    return true;
}();
} // namespace

bool ProcessState::AddReset(Stage stage, std::string what, std::function<void()> reset) {
    std::lock_guard lock(PartsMutex());
    Parts().push_back({stage, std::move(what), std::move(reset)});
    return true;
}

void ProcessState::Reset() {
    if (Engine::HasCurrent())
        throw InvalidOperationException("process state reset while an engine is running");
    std::vector<Part> parts;
    {
        std::lock_guard lock(PartsMutex());
        parts = Parts();
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.stage < b.stage; });
    for (auto& p : parts)
        p.reset();
}

} // namespace Okavel
