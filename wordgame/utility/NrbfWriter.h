#pragma once
// Writes the progress list exactly as the platform's binary object serializer
// lays it out, so that files stay readable by every earlier version of the app.
#include "wordgame/utility/MissionData.h"

#include <string>

namespace Brightwell::Quorrel::Utility {

class NrbfWriter {
public:
    static std::string Write(const MissionDataList& missions);
};

} // namespace Brightwell::Quorrel::Utility
