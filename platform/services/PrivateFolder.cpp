#include "platform/services/PrivateFolder.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace Okavel {

namespace {
constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
} // namespace

void PrivateFolder::Prepare(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    const auto status = fs::status(folder, error);
    if (error || status.type() != fs::file_type::directory) {
        Log::Warning(fmt::format("the data folder {} cannot be made: {}", folder.string(),
                                 error ? error.message() : "it is not a folder"));
        return;
    }
    // A folder shared by every account (a sticky one such as /tmp, given by
    // hand to the headless runner) is not ours to close.
    if ((status.permissions() & fs::perms::sticky_bit) != fs::perms::none) {
        Log::Warning(fmt::format("the data folder {} is shared by every account; its files stay readable", folder.string()));
        return;
    }
    // Only the group's and others' bits go: a folder its owner made read-only stays so.
    fs::permissions(folder, kOthers, fs::perm_options::remove, error);
    if (error) Log::Warning(fmt::format("cannot make the data folder {} private: {}", folder.string(), error.message()));
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) Restrict(entry.path());
}

void PrivateFolder::Restrict(const fs::path& file) {
    std::error_code error;
    const auto mode = fs::status(file, error).permissions();
    if (error) return;
    if ((mode & kOthers) == fs::perms::none) return;
    fs::permissions(file, kOthers, fs::perm_options::remove, error);
    if (error) Log::Warning(fmt::format("cannot make {} private: {}", file.string(), error.message()));
}

} // namespace Okavel
