// Listeners added and removed from worker threads while the main thread
// invokes the list.
#include "platform/core/EventList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Okavel;

TEST(EventListThreads, WorkersAddAndRemoveWhileTheMainThreadInvokes) {
    EventList<int> list;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                int id = list.AddListener([&](int) { ++calls; });
                if (i % 2) list.RemoveListener(id);
            }
        });
    std::thread invoker([&] {
        while (!done) list.Invoke(1);
    });
    for (auto& w : workers) w.join();
    done = true;
    invoker.join();
    EXPECT_EQ(list.ListenerCount(), 4 * 250);
    calls = 0;
    list.Invoke(1);
    EXPECT_EQ(calls.load(), 4 * 250);
}
