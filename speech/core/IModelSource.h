#pragma once
// Somewhere a model's files come from; the repository installs from it.
#include "speech/utils/ExtractedFile.h"

#include <string>
#include <vector>

namespace Sprekto::Core {

class IModelSource {
public:
    virtual ~IModelSource() = default;
    virtual const std::string& ModelName() const = 0;
    // Writes the model's files into the folder `to`.
    virtual void SaveTo(const std::string& to) = 0;
    // SaveTo for an installation, which flushes every file next: a source that
    // can starts each file on its way to the disk as soon as it is written, and
    // lists the files it wrote so that installing needs not look for them.
    virtual std::vector<Utils::ExtractedFile> SaveForInstalling(const std::string& to) {
        SaveTo(to);
        return {};
    }
};

} // namespace Sprekto::Core
