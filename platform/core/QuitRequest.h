#pragma once
// The one "the app should end" flag of the process. Scripts (through the
// device), state machines (through the engine) and the window's close button
// set it; the window loop and the headless runner both stop on it. Other
// threads may set it. A new engine starts with it clear.
#include <atomic>

namespace Okavel {

class QuitRequest {
public:
    static void Request() { Flag().store(true); }
    static bool Requested() { return Flag().load(); }
    static void Clear() { Flag().store(false); }

private:
    static std::atomic<bool>& Flag() {
        static std::atomic<bool> flag{false};
        return flag;
    }
};

} // namespace Okavel
