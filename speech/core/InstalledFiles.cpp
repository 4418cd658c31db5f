#include "speech/core/InstalledFiles.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "speech/utils/DiskFlush.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <unordered_map>
#include <vector>

namespace Sprekto::Core {

namespace {

namespace fs = std::filesystem;

bool NotEmpty(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return !error && size > 0;
}

} // namespace

void InstalledFiles::Seal(const std::string& folder, const std::vector<Utils::ExtractedFile>& written) {
    // Absolute, as the unpacking names the files it wrote.
    const fs::path root = fs::absolute(folder).lexically_normal();
    std::unordered_map<std::string, std::uint64_t> writtenSizes;
    for (const auto& file : written)
        writtenSizes.emplace(file.path.lexically_normal().string(), file.size);
    nlohmann::ordered_json sizes = nlohmann::ordered_json::object();
    // Files and folders in one batch: the record comes only after all of them, so
    // the order among them does not matter.
    std::vector<fs::path> flushed{root};
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_symlink()) continue;
        if (entry.is_directory()) {
            flushed.push_back(entry.path());
            continue;
        }
        if (!entry.is_regular_file() || entry.path() == root / RecordFileName) continue;
        const auto known = writtenSizes.find(entry.path().string());
        sizes[entry.path().lexically_relative(root).generic_string()] =
            known != writtenSizes.end() ? known->second : entry.file_size();
        flushed.push_back(entry.path());
    }
    Utils::DiskFlush::All(flushed);
    Okavel::AtomicFile::Write(root / RecordFileName, nlohmann::ordered_json{{"files", sizes}}.dump());
}

bool InstalledFiles::IsIntact(const std::string& folder) {
    const fs::path root(folder);
    const fs::path record = root / RecordFileName;
    if (!fs::exists(record)) return NotEmpty(root / "final.mdl") || NotEmpty(root / "am" / "final.mdl");
    try {
        const auto json = nlohmann::json::parse(Okavel::AtomicFile::Read(record));
        const auto& files = json.at("files");
        if (!files.is_object()) return false;
        for (const auto& [name, size] : files.items()) {
            std::error_code error;
            const auto actual = fs::file_size(root / name, error);
            if (error || !size.is_number_unsigned() || actual != size.get<std::uintmax_t>()) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false; // a record that cannot be read vouches for nothing
    }
}

} // namespace Sprekto::Core
