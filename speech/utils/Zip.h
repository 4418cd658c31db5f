#pragma once
// Reading model archives: entry-name rules and the unpacking of one archive folder.
// Unpacking never writes outside the target folder: entries that would land
// elsewhere (absolute names, "..", drive letters, links) make the whole call fail
// before anything is written.
#include "speech/utils/ExtractedFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sprekto::Utils {

class Zip {
public:
    // Forward slashes, no leading slash, exactly one trailing slash; "" stays "" and
    // "/" becomes "".
    static std::string FixEntryName(const std::string& name);
    // Unpacks the archive folder `what` (a non-empty folder name) into `to`.
    static void ExtractZipFolder(const std::string& zip, const std::string& what, const std::string& to);
    // Milliseconds since 1970-01-01 UTC of the entry named exactly FixEntryName(entryName);
    // -1 when there is none.
    static std::int64_t GetEntryLastWriteTime(const std::string& zip, const std::string& entryName);

    // Whether each file written starts on its way to the disk at once, for a caller
    // that flushes them next.
    enum class WriteBack { Later, Now };

    // The shared unpacking step: every file entry under `prefix` (normalised; "/"
    // means the whole archive), with that leading prefix removed from its name, goes
    // to `to`. Entries are written in parallel; when two entries land on
    // the same file the later one in the archive wins, as if written in order.
    // Returns the files written.
    static std::vector<ExtractedFile> ExtractEntries(const std::string& zip, const std::string& prefix,
                                                     const std::string& to,
                                                     WriteBack writeBack = WriteBack::Later);
};

} // namespace Sprekto::Utils
