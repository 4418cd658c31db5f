#pragma once
// A model packed as one folder of a zip archive (or as the whole archive).
#include "speech/core/IModelSource.h"

namespace Sprekto::Core {

class ZipModelSource : public IModelSource {
public:
    ZipModelSource(const std::string& zip, const std::string& modelEntry);

    const std::string& ModelName() const override { return _modelName; }
    void SaveTo(const std::string& to) override;
    std::vector<Utils::ExtractedFile> SaveForInstalling(const std::string& to) override;

    // Like Zip::FixEntryName, except that no name means the archive root "/".
    static std::string FixEntryName(const std::string& name);

private:
    std::string _zip;
    std::string _modelEntry;
    std::string _modelName;
};

} // namespace Sprekto::Core
