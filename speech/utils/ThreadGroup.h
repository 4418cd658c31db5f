#pragma once
// A few threads sharing one piece of work, the calling thread among them.
#include <atomic>
#include <functional>

namespace Sprekto::Utils {

class ThreadGroup {
public:
    // Runs `work` on `threads` threads (fewer when the system starts no more) and
    // waits for all of them. The first exception any of them raises is raised here
    // once all have ended; `stop` turns true with it, so that the others can end early.
    static void Run(unsigned threads, const std::function<void(const std::atomic<bool>& stop)>& work);
};

} // namespace Sprekto::Utils
