#pragma once
// Reads the progress list from a binary file written by the platform's binary
// object serializer (or by NrbfWriter). Members are matched by name, so files
// of earlier record layouts still load; a member that is absent keeps its
// default. Anything malformed raises SerializationException.
#include "wordgame/utility/MissionData.h"

#include <string_view>

namespace Brightwell::Quorrel::Utility {

class NrbfReader {
public:
    static MissionDataList Read(std::string_view bytes);
};

} // namespace Brightwell::Quorrel::Utility
