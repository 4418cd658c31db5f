#include "speech/utils/ThreadGroup.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Sprekto::Utils {

void ThreadGroup::Run(unsigned threads, const std::function<void(const std::atomic<bool>& stop)>& work) {
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto guarded = [&] {
        try {
            work(stop);
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            stop = true;
        }
    };
    std::vector<std::thread> started;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            started.emplace_back(guarded);
        } catch (const std::system_error&) {
            break; // fewer threads only make it slower
        }
    }
    guarded();
    for (auto& thread : started)
        thread.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace Sprekto::Utils
