#pragma once
// What an installation wrote into a model folder, kept beside the files: their
// sizes, recorded once every one of them is on the disk. A power cut can leave
// files that the system had not written yet empty or short while the index
// already names the folder; at the next load such a folder no longer matches its
// record, is dropped from the index, and the model is installed again.
#include "speech/utils/ExtractedFile.h"

#include <string>
#include <vector>

namespace Sprekto::Core {

class InstalledFiles {
public:
    static constexpr const char* RecordFileName = ".installed.json";

    // Flushes every file and folder under `folder` to the disk, then records the
    // files' sizes; the sizes of the files just `written` are taken from that list.
    // Raises IOException when something cannot be flushed or recorded.
    static void Seal(const std::string& folder, const std::vector<Utils::ExtractedFile>& written = {});
    // True when every recorded file still has its recorded size. A folder without a
    // record (added as it was, or installed before records were kept) is intact
    // when its acoustic model is not empty.
    static bool IsIntact(const std::string& folder);
};

} // namespace Sprekto::Core
