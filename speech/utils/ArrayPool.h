#pragma once
// Sample buffers for the audio path. Sources rent a block, the recognizer copies it
// into another rented buffer, and the worker gives that back after decoding, so a
// steady stream of blocks allocates nothing once the buckets are warm.
#include "platform/core/Errors.h"

#include <concurrentqueue/concurrentqueue.h>

#include <array>
#include <atomic>
#include <bit>
#include <vector>

namespace Sprekto::Utils {

template <typename T> class ArrayPool {
public:
    static constexpr int MinArraySize = 1024;
    static constexpr int MaxArraySize = 65536;
    static constexpr int NumArraysPerBucket = 10;
    static constexpr int BucketCount = 7; // log2(MaxArraySize / MinArraySize) + 1

    // The process-wide pool that every speech source and recognizer shares.
    static ArrayPool& Shared() {
        static ArrayPool pool;
        return pool;
    }

    // An array of at least `minimumSize` elements; its length is a power of two.
    std::vector<T> Rent(int minimumSize) {
        if (minimumSize < 0) throw Okavel::ArgumentOutOfRangeException("minimumSize");
        if (minimumSize == 0) return {};
        const std::size_t size = std::bit_ceil(std::size_t(minimumSize));
        if (int bucket = BucketIndex(size); bucket >= 0) {
            std::vector<T> array;
            if (_buckets[bucket].try_dequeue(array)) return array;
        }
        _allocatedArrays.fetch_add(1, std::memory_order_relaxed);
        return std::vector<T>(size);
    }

    // Keeps the array for a later Rent when it has a pooled size and its bucket has
    // room; drops it otherwise. The count check is not atomic with the add, so a
    // bucket may briefly hold a few more than NumArraysPerBucket.
    void Return(std::vector<T>&& array) {
        if (array.empty()) return;
        const int bucket = BucketIndex(array.size());
        if (bucket < 0 || _buckets[bucket].size_approx() >= std::size_t(NumArraysPerBucket)) return;
        _buckets[bucket].enqueue(std::move(array));
    }

    // How many arrays Rent had to allocate; steady audio keeps this still.
    long long AllocatedArrays() const { return _allocatedArrays.load(std::memory_order_relaxed); }
    std::size_t PooledArrays(int bucket) const { return _buckets[bucket].size_approx(); }

private:
    static int BucketIndex(std::size_t size) {
        if (size < std::size_t(MinArraySize) || size > std::size_t(MaxArraySize) ||
            !std::has_single_bit(size))
            return -1;
        return std::countr_zero(size / MinArraySize);
    }

    std::array<moodycamel::ConcurrentQueue<std::vector<T>>, BucketCount> _buckets;
    std::atomic<long long> _allocatedArrays{0};
};

} // namespace Sprekto::Utils
