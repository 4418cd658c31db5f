#include "speech/core/InstalledFiles.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "speech/utils/DiskFlush.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace Sprekto::Core {

namespace {

namespace fs = std::filesystem;

// "<name>.<process>-<number>.tmp": a file some writer had not finished. Under the
// library's lock nobody is writing into a model folder, so such a file is a dead
// process's leftover; sealing it in would make the record name a file the next
// cleanup removes, and the whole model would then count as damaged.
bool IsWritersTemporary(const std::string& name) {
    if (!name.ends_with(".tmp")) return false;
    const std::string stem = name.substr(0, name.size() - 4);
    const auto dot = stem.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string middle = stem.substr(dot + 1);
    const auto dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == middle.size()) return false;
    return std::all_of(middle.begin(), middle.end(), [](char c) { return c == '-' || std::isdigit(static_cast<unsigned char>(c)); });
}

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
        if (IsWritersTemporary(entry.path().filename().string())) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
            continue;
        }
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
