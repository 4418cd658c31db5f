#pragma once
// The one place that puts process-wide state back as a fresh process has it:
// the resources root and cache, the state machines' globals, the quit request,
// and, registered by their own libraries so that the core needs none of them,
// input, the event system, the screen size, the sorting layers, the frame
// listeners, the video players' decoding switches, the audio system, the
// microphone backend, the device and the default store. Every test fixture
// calls Reset (through ProcessState::Scope) before it builds an engine and after.
//
// The current engine is not reset here: it is the engine alive on this thread,
// owned by whoever made it; Reset refuses to run while one is.
// Singletons (Singleton<T>::instance) release themselves when their object is
// destroyed, which every engine does to all its objects when it ends.
#include <functional>
#include <string>

namespace Okavel {

class ProcessState {
public:
    // Earlier stages reset first: a store before the device its file lives on.
    enum class Stage { Users = 0, Services = 1, Core = 2 };

    // Registers a library's reset; call from a static initialiser in the .cpp of
    // the class whose state it resets, so it exists exactly when that class is linked.
    static bool AddReset(Stage stage, std::string what, std::function<void()> reset);
    // Programming fault (InvalidOperation) while an engine is running.
    static void Reset();

    // Resets on construction and destruction.
    struct Scope {
        Scope() { Reset(); }
        ~Scope() { Reset(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace Okavel
