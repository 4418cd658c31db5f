#pragma once
// Service tests have no frame loop; they wait for a task the way a routine would,
// by looking again a little later.
#include "platform/core/Task.h"

#include <chrono>
#include <thread>

namespace Okavel::Testing {

template <class T>
bool AwaitTask(const Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!task.IsReady()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Okavel::Testing
