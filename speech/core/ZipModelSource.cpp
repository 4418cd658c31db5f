#include "speech/core/ZipModelSource.h"

#include "platform/core/Errors.h"
#include "speech/utils/Zip.h"

#include <filesystem>

namespace Sprekto::Core {

namespace fs = std::filesystem;

std::string ZipModelSource::FixEntryName(const std::string& name) {
    if (name.empty()) return "/";
    return Utils::Zip::FixEntryName(name);
}

ZipModelSource::ZipModelSource(const std::string& zip, const std::string& modelEntry) {
    if (zip.empty()) throw Okavel::ArgumentNullException("Zip file path '" + zip + "' is null or empty");
    if (!fs::is_regular_file(zip))
        throw Okavel::FileNotFoundException("Zip file '" + zip + "' does not exist.");
    _zip = fs::absolute(zip).string();
    _modelEntry = FixEntryName(modelEntry);
    if (_modelEntry == "/") {
        _modelName = fs::path(_zip).stem().string();
        return;
    }
    // The last component as written, so "assets/m/" names no model at all.
    const auto lastSeparator = modelEntry.find_last_of("/\\");
    _modelName = lastSeparator == std::string::npos ? modelEntry : modelEntry.substr(lastSeparator + 1);
}

void ZipModelSource::SaveTo(const std::string& to) {
    Utils::Zip::ExtractEntries(_zip, _modelEntry, to);
}

std::vector<Utils::ExtractedFile> ZipModelSource::SaveForInstalling(const std::string& to) {
    return Utils::Zip::ExtractEntries(_zip, _modelEntry, to, Utils::Zip::WriteBack::Now);
}

} // namespace Sprekto::Core
