#pragma once
// Frame-sized buffers handed out as shared pointers, so that a listener which
// keeps a frame (an encoder's queue) holds the publisher's buffer instead of
// copying it. A buffer goes back to the pool when its last holder lets go, on
// whichever thread that is; buffers still held when the pool goes are freed
// by their last holder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Okavel {

class FrameBufferPool {
public:
    using Buffer = std::shared_ptr<std::vector<std::uint8_t>>;

    // Keeps at most `idle` buffers for reuse.
    explicit FrameBufferPool(std::size_t idle = 8);

    // A buffer of exactly `bytes` (its old contents, if any, left as they were).
    Buffer Take(std::size_t bytes);
    std::size_t idleCount() const;

private:
    struct Shelf {
        std::mutex mutex;
        std::vector<std::unique_ptr<std::vector<std::uint8_t>>> idle;
        std::size_t keep;
    };
    std::shared_ptr<Shelf> _shelf;
};

} // namespace Okavel
