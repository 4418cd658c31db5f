#pragma once
// Reads the progress list as leniently as the platform's XML object serializer:
// any attribute order and white space, any namespace prefixes as long as the
// elements are in no namespace, unknown elements skipped, missing elements left
// at their defaults. Values that do not parse, or a document of another root,
// raise SerializationException. Entities are never expanded from a DTD.
#include "wordgame/utility/MissionData.h"

#include <string_view>

namespace Brightwell::Quorrel::Utility {

class XmlMissionsReader {
public:
    static MissionDataList Read(std::string_view text);
};

} // namespace Brightwell::Quorrel::Utility
