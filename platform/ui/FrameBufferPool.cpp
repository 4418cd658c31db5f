#include "platform/ui/FrameBufferPool.h"

namespace Okavel {

FrameBufferPool::FrameBufferPool(std::size_t idle) : _shelf(std::make_shared<Shelf>()) {
    _shelf->keep = idle;
}

FrameBufferPool::Buffer FrameBufferPool::Take(std::size_t bytes) {
    std::unique_ptr<std::vector<std::uint8_t>> buffer;
    {
        std::lock_guard lock(_shelf->mutex);
        if (!_shelf->idle.empty()) {
            buffer = std::move(_shelf->idle.back());
            _shelf->idle.pop_back();
        }
    }
    if (!buffer) buffer = std::make_unique<std::vector<std::uint8_t>>();
    buffer->resize(bytes);
    // The shelf, not the pool, receives it back: the pool may be gone by then.
    return Buffer(buffer.release(), [shelf = _shelf](std::vector<std::uint8_t>* returned) {
        std::unique_ptr<std::vector<std::uint8_t>> owned(returned);
        std::lock_guard lock(shelf->mutex);
        if (shelf->idle.size() < shelf->keep) shelf->idle.push_back(std::move(owned));
    });
}

std::size_t FrameBufferPool::idleCount() const {
    std::lock_guard lock(_shelf->mutex);
    return _shelf->idle.size();
}

} // namespace Okavel
