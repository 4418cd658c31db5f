// Any text: the XML progress reader either gives records or raises its one
// exception type.
#include "wordgame/utility/SerializationException.h"
#include "wordgame/utility/XmlMissionsReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        Brightwell::Quorrel::Utility::XmlMissionsReader::Read({reinterpret_cast<const char*>(data), size});
    } catch (const Brightwell::Quorrel::Utility::SerializationException&) {
    }
    return 0;
}
