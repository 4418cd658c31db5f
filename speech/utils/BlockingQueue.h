#pragma once
// First-in-first-out hand-over into a worker: Take blocks while the queue is empty
// and returns false once adding is complete and everything has been taken. The ring
// storage is reused, so a steady stream of items allocates nothing.
#include "platform/core/Errors.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Sprekto::Utils {

template <typename T> class BlockingQueue {
public:
    // Raises after CompleteAdding; silently drops the item after Discard.
    void Add(T item) {
        {
            std::lock_guard lock(_mutex);
            if (_discarded) return;
            if (_completed)
                throw Okavel::InvalidOperationException("The queue has been marked complete for adding");
            if (_count == _ring.size()) Grow();
            _ring[(_head + _count) % _ring.size()] = std::move(item);
            ++_count;
        }
        _changed.notify_one();
    }

    bool Take(T& item) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _count > 0 || _completed || _discarded; });
        if (_count == 0 || _discarded) return false;
        item = std::move(_ring[_head]);
        _ring[_head] = T{};
        _head = (_head + 1) % _ring.size();
        --_count;
        return true;
    }

    void CompleteAdding() {
        {
            std::lock_guard lock(_mutex);
            _completed = true;
        }
        _changed.notify_all();
    }

    // Drops what is queued and everything added later: the taker has gone.
    void Discard() {
        std::vector<T> dropped;
        {
            std::lock_guard lock(_mutex);
            _discarded = true;
            dropped.swap(_ring);
            _count = 0;
            _head = 0;
        }
        _changed.notify_all();
    }

    bool IsDiscarded() const {
        std::lock_guard lock(_mutex);
        return _discarded;
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _count;
    }

private:
    void Grow() {
        std::vector<T> larger(_ring.empty() ? 16 : _ring.size() * 2);
        for (std::size_t i = 0; i < _count; ++i)
            larger[i] = std::move(_ring[(_head + i) % _ring.size()]);
        _ring.swap(larger);
        _head = 0;
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<T> _ring;
    std::size_t _head = 0;
    std::size_t _count = 0;
    bool _completed = false;
    bool _discarded = false;
};

} // namespace Sprekto::Utils
