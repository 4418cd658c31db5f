#pragma once
// Hands out records that the rest of the game holds by shared pointer, carved
// from blocks of many, so that loading ten thousand levels costs a few dozen
// allocations instead of ten thousand. A block lives while any of its records
// is held; each record starts as its type's fresh value.
#include <cstddef>
#include <memory>

namespace Brightwell::Quorrel::Utility {

template <typename Record> class RecordBlocks {
public:
    static constexpr size_t blockSize = 512;

    std::shared_ptr<Record> New() {
        if (!_block || _used == blockSize) {
            _block = std::make_shared<Record[]>(blockSize);
            _used = 0;
        }
        return std::shared_ptr<Record>(_block, &_block[_used++]);
    }

private:
    std::shared_ptr<Record[]> _block;
    size_t _used = 0;
};

} // namespace Brightwell::Quorrel::Utility
