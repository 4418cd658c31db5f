// The shared sample pool and the worker that drains a blocking queue.
#include "platform/core/Errors.h"
#include "speech/utils/ArrayPool.h"
#include "speech/utils/Consumer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using Sprekto::Utils::ArrayPool;
using Sprekto::Utils::Consumer;

// One row of the size table: what is asked for, the length that must come back, and whether the
// pool keeps such an array once returned.
struct RentCase {
    int request;
    std::size_t length;
    bool pooled;
};

class PoolRent : public testing::TestWithParam<RentCase> {};

TEST_P(PoolRent, GivesThePowerOfTwoAndKeepsOnlyPooledSizes) {
    const auto& rent = GetParam();
    ArrayPool<float> pool;
    auto array = pool.Rent(rent.request);
    EXPECT_EQ(array.size(), rent.length);
    // Taken before the move, because moving a vector hands over its buffer without changing the
    // address. That address later tells whether the same array came back.
    const float* storage = array.data();
    pool.Return(std::move(array));
    auto again = pool.Rent(rent.request);
    // The null check covers request 0: an empty vector may have a null pointer, and two nulls
    // would otherwise count as reuse.
    EXPECT_EQ(again.data() == storage && storage != nullptr, rent.pooled);
}

// The rows sit on both sides of the limits. 500 rounds up to 512, too short to be kept; 1000 and
// 1024 both give 1024, the shortest kept here; 65536 is the longest, and 65537 rounds up to
// 131072, which is dropped.
INSTANTIATE_TEST_SUITE_P(Sizes, PoolRent,
                         testing::Values(RentCase{0, 0, false}, RentCase{1, 1, false},
                                         RentCase{500, 512, false}, RentCase{1000, 1024, true},
                                         RentCase{1024, 1024, true}, RentCase{1025, 2048, true},
                                         RentCase{3000, 4096, true}, RentCase{65536, 65536, true},
                                         RentCase{65537, 131072, false}));

TEST(Pool, NegativeSizeIsAProgrammingFault) {
    ArrayPool<float> pool;
    EXPECT_THROW(pool.Rent(-1), Okavel::ArgumentOutOfRangeException);
}

TEST(Pool, BucketKeepsTenAndDropsTheEleventh) {
    ArrayPool<float> pool;
    std::vector<std::vector<float>> rented;
    for (int i = 0; i < 11; ++i)
        rented.push_back(pool.Rent(2048));
    // All eleven arrays are still held by the test, so none could be reused and each had to be
    // allocated.
    EXPECT_EQ(pool.AllocatedArrays(), 11);
    for (auto& array : rented)
        pool.Return(std::move(array));
    // Bucket 1 holds the arrays of length 2048.
    EXPECT_EQ(pool.PooledArrays(1), 10U);
    for (int i = 0; i < 11; ++i)
        rented[std::size_t(i)] = pool.Rent(2048);
    EXPECT_EQ(pool.AllocatedArrays(), 12); // only the dropped one had to be made again
}

TEST(Pool, ArraysOfOddLengthAreNotKept) {
    ArrayPool<float> pool;
    // 3000 is no length that Rent hands out (a request for 3000 gives 4096), so no bucket fits it.
    // The empty array must be ignored as well.
    pool.Return(std::vector<float>(3000));
    pool.Return(std::vector<float>{});
    for (int bucket = 0; bucket < ArrayPool<float>::BucketCount; ++bucket)
        EXPECT_EQ(pool.PooledArrays(bucket), 0U);
}

// Sources rent on the main thread while workers give back: steady traffic settles
// on the pooled arrays.
TEST(Pool, RentAndReturnFromSeveralThreads) {
    ArrayPool<float> pool;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, t] {
            for (int i = 0; i < 2000; ++i) {
                // Threads 0 and 3 both use 1024, thread 1 uses 2048 and thread 2 uses 4096, so one
                // bucket is contended and three are in use.
                auto array = pool.Rent(1024 << (t % 3));
                array[0] = float(i);
                pool.Return(std::move(array));
            }
        });
    for (auto& thread : threads)
        thread.join();
    // There were 8000 rentals, so a limit of 42 holds only if nearly all of them reuse an array.
    // The count is read after every thread has been joined.
    EXPECT_LE(pool.AllocatedArrays(), 3 * 10 + 12);
}

struct Recorder {
    std::vector<std::string> calls; // written by the worker, read after it ended
};

TEST(ConsumerWorker, TakesEveryItemInOrderThenStops) {
    Consumer<int> consumer;
    Recorder recorder;
    consumer.onStart = [&] { recorder.calls.push_back("start"); };
    consumer.onConsume = [&](int& item) { recorder.calls.push_back(std::to_string(item)); };
    consumer.onStop = [&] { recorder.calls.push_back("stop"); };
    // Recorded so that an unexpected failure shows up in the compared list.
    consumer.onFail = [&] { recorder.calls.push_back("fail"); };
    consumer.Start();
    EXPECT_TRUE(consumer.IsActive());
    for (int i = 1; i <= 5; ++i)
        consumer.Feed(i);
    consumer.Stop();
    // Stop closes the queue to new items, but the five already fed are still consumed before
    // onStop runs.
    EXPECT_THROW(consumer.Feed(6), Okavel::InvalidOperationException);
    // The recorder has no lock; joining the worker makes its writes visible here and ends its use
    // of these locals.
    consumer.Join();
    EXPECT_FALSE(consumer.IsActive());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start", "1", "2", "3", "4", "5", "stop"}));
}

struct FailureCase {
    const char* name;
    const char* failingStep;
    std::vector<std::string> calls;
};

class ConsumerFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConsumerFailure, SkipsTheRestAndCallsOnFail) {
    const auto& failure = GetParam();
    Consumer<int> consumer;
    Recorder recorder;
    // Records the name before throwing, so the failing step itself is the last entry before
    // "fail".
    auto step = [&](const std::string& name) {
        recorder.calls.push_back(name);
        if (name == failure.failingStep) throw std::runtime_error(name + " broke");
    };
    consumer.onStart = [&] { step("start"); };
    consumer.onConsume = [&](int& item) { step("item" + std::to_string(item)); };
    consumer.onStop = [&] { step("stop"); };
    consumer.onFail = [&] {
        recorder.calls.push_back("fail");
        throw std::runtime_error("an error in onFail must not end the process");
    };
    consumer.Start();
    consumer.Feed(1);
    consumer.Feed(2);
    consumer.WaitUntilConsumed(); // a worker that failed has nothing left to catch up on
    consumer.Join();              // without Stop the worker only ends by failing
    EXPECT_FALSE(consumer.IsActive());
    // The message is that of the first error; the one thrown by onFail does not replace it.
    EXPECT_EQ(consumer.FailureMessage(), std::string(failure.failingStep) + " broke");
    EXPECT_NO_THROW(consumer.Feed(3)); // the queue went with the worker
    EXPECT_EQ(recorder.calls, failure.calls);
}

// Neither list holds "stop", and "item2" is missing from the second: after a failure the remaining
// items and onStop are skipped.
INSTANTIATE_TEST_SUITE_P(Steps, ConsumerFailure,
                         testing::Values(FailureCase{"InStart", "start", {"start", "fail"}},
                                         FailureCase{"InConsume", "item1", {"start", "item1", "fail"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsumerWorker, WaitUntilConsumedReturnsOnceTheWorkerHasCaughtUpAndLeavesItRunning) {
    Consumer<int> consumer;
    // Atomic because the test reads it while the worker is still running.
    std::atomic<int> sum{0};
    consumer.onConsume = [&](int& item) { sum += item; };
    consumer.WaitUntilConsumed(); // never started: nothing to wait for
    consumer.Start();
    for (int round = 1; round <= 3; ++round) {
        for (int i = 1; i <= 50; ++i)
            consumer.Feed(i);
        consumer.WaitUntilConsumed();
        // 1 to 50 add up to 1275, so the total is 1275, 2550 and 3825 after the three rounds.
        EXPECT_EQ(sum.load(), round * 1275);
        EXPECT_TRUE(consumer.IsActive());
    }
    // Unlike after Stop, feeding a cancelled consumer does not throw; the item is lost and the sum
    // stays at 3825.
    consumer.Cancel();
    consumer.Feed(1); // dropped, and the worker ends: no wait for it
    consumer.WaitUntilConsumed();
    consumer.Join();
    EXPECT_EQ(sum.load(), 3 * 1275);
}

TEST(ConsumerWorker, StartsAgainWithAFreshQueueAndNeverHangsOnAnUnstoppedWorker) {
    Consumer<int> consumer;
    std::atomic<int> sum{0};
    consumer.onConsume = [&](int& item) { sum += item; };
    consumer.Start();
    consumer.Feed(1);
    consumer.Start(); // the first worker is stopped and finishes its queue first
    consumer.Feed(10);
    consumer.Stop();
    consumer.Join();
    // 1 from the first worker plus 10 from the second: restarting lost nothing and consumed
    // nothing twice.
    EXPECT_EQ(sum.load(), 11);
    EXPECT_FALSE(consumer.IsActive());
}

} // namespace
