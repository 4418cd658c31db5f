#pragma once
// Writes the progress list as the platform's XML object serializer does, byte
// for byte: same declaration, namespace attributes, two-space indentation,
// element order, boolean and enumeration spellings, and float forms.
#include "wordgame/utility/MissionData.h"

#include <string>

namespace Brightwell::Quorrel::Utility {

class XmlMissionsWriter {
public:
    // Throws SerializationException for a star value that has no member name.
    static std::string Write(const MissionDataList& missions);
    // XML Schema float text: INF, -INF, NaN, else the shortest of 7 or 9
    // significant digits that reads back to the same float.
    static std::string FormatFloat(float value);
};

} // namespace Brightwell::Quorrel::Utility
