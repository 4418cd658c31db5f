// Any bytes: the binary progress reader either gives records or raises its one
// exception type; it never reads out of bounds or allocates without limit.
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/SerializationException.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        Brightwell::Quorrel::Utility::NrbfReader::Read({reinterpret_cast<const char*>(data), size});
    } catch (const Brightwell::Quorrel::Utility::SerializationException&) {
    }
    return 0;
}
