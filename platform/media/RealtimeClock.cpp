#include "platform/media/RealtimeClock.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

#include <chrono>
#include <mutex>

namespace Okavel {

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::mutex& DefaultMutex() {
    static std::mutex m;
    return m;
}

RealtimeClock::Source& DefaultSource() {
    static RealtimeClock::Source source = WallSeconds;
    return source;
}

} // namespace

RealtimeClock::RealtimeClock() {
    std::lock_guard lock(DefaultMutex());
    _source = DefaultSource();
    _origin = _source();
}

RealtimeClock::RealtimeClock(Source source) : _source(std::move(source)), _origin(_source()) {}

double RealtimeClock::Timestamp() const {
    return _source() - _origin;
}

void RealtimeClock::SetDefaultSource(Source source) {
    std::lock_guard lock(DefaultMutex());
    DefaultSource() = source ? std::move(source) : Source(WallSeconds);
}

void RealtimeClock::ResetDefaultSource() {
    SetDefaultSource(nullptr);
}

namespace {
[[maybe_unused]] const bool clockReset = ProcessState::AddReset(ProcessState::Stage::Core, "recording clock",
                                                                [] { RealtimeClock::ResetDefaultSource(); });
} // namespace

RealtimeClock::Source RealtimeClock::EngineSource() {
    return [] { return Engine::HasCurrent() ? Engine::Current().time() : WallSeconds(); };
}

} // namespace Okavel
