/*
 * Finds the content folder, its scene areas, the settings file and the installed speech library.
 * Areas and SettingsFile work from a content folder such as FindContent returns. The installed and
 * source folders count as content only if they hold okavel.json, which HasSettings tests. File
 * checks take an error code, so a failed lookup counts as not found instead of throwing.
 */
#include "app/home/AppFolders.h"

#include "app/shell/SettingsText.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

bool HasSettings(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "okavel.json", ignored);
}

// A variable set to nothing counts as unset, so the search goes on to the next place.
const char* NonEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path InstalledPrefix(const fs::path& program) {
    std::error_code ignored;
    // Links are resolved before going two levels up, so /opt/x/bin/app gives /opt/x even when
    // started through a link elsewhere.
    return fs::weakly_canonical(program, ignored).parent_path().parent_path();
}

} // namespace

fs::path AppFolders::InstalledVoskLibrary(const fs::path& program) {
    const fs::path prefix = InstalledPrefix(program);
    const fs::path library = prefix / "lib" / "okavel" / "libvosk.so";
    std::error_code ignored;
    // The library counts only together with installed content; without either, the path is empty.
    if (!HasSettings(prefix / "share" / "okavel" / "content") || !fs::is_regular_file(library, ignored))
        return {};
    return library;
}

const std::vector<std::string>& AppFolders::DefaultAreas() {
    static const std::vector<std::string> areas{"app", "shell", "learning", "recorder", "speech", "wordgame"};
    return areas;
}

fs::path AppFolders::FindContent(const fs::path& program) {
    // A folder named in the environment is taken as it stands, without looking for settings in it.
    if (const char* named = NonEmpty("OKAVEL_CONTENT")) return named;
    fs::path installed = InstalledPrefix(program) / "share" / "okavel" / "content";
    if (HasSettings(installed)) return installed;
#ifdef OKAVEL_SOURCE_CONTENT
    if (HasSettings(OKAVEL_SOURCE_CONTENT)) return OKAVEL_SOURCE_CONTENT;
#endif
    // The last resort is relative to the working directory and is not checked.
    return "content";
}

std::vector<fs::path> AppFolders::Areas(const fs::path& content) {
    std::vector<std::string> names = DefaultAreas();
    std::string text;
    auto json = SettingsText::Read(content / "okavel.json", text) == SettingsText::Outcome::Read
                    ? nlohmann::json::parse(text, nullptr, false)
                    : nlohmann::json();
    // Settings that cannot be read leave a null value and malformed ones a discarded value;
    // neither is an object, so the default areas stay.
    if (json.is_object() && json.contains("areas")) {
        if (json["areas"].is_array()) {
            // A list replaces the defaults altogether: an empty one gives no areas, and entries
            // that are not strings are dropped.
            names.clear();
            for (const auto& entry : json["areas"])
                if (entry.is_string()) names.push_back(entry.get<std::string>());
        } else {
            Okavel::Log::Warning("okavel.json: \"areas\" is not a list of folders; using the default areas");
        }
    }
    std::vector<fs::path> areas;
    for (const auto& name : names) {
        // Normalising brings a way out of the content to the front: "app/../../x" becomes "../x"
        // and is refused, while "app/../shell" becomes "shell" and is kept.
        fs::path relative = fs::path(name).lexically_normal();
        std::error_code ignored;
        // The empty name is tested first, because an empty path has no first part to look at.
        if (name.empty() || relative.is_absolute() || *relative.begin() == "..") {
            Okavel::Log::Warning(
                fmt::format("okavel.json: area \"{}\" is not a folder of the content", name));
            continue;
        }
        if (!fs::is_directory(content / relative / "scenes", ignored)) {
            Okavel::Log::Info(fmt::format("area \"{}\" has no scenes in {}", name, content.string()));
            continue;
        }
        areas.push_back(content / relative);
    }
    return areas;
}

fs::path AppFolders::SettingsFile(const fs::path& content) {
    if (const char* named = NonEmpty("OKAVEL_SETTINGS")) return named;
    fs::path config;
    // A relative value is passed over like an unset one, and the search falls back to .config
    // under HOME.
    if (const char* xdg = NonEmpty("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (const char* home = NonEmpty("HOME"); home && fs::path(home).is_absolute())
        config = fs::path(home) / ".config";
    std::error_code ignored;
    // The user's file is chosen only if it exists; otherwise the one in the content folder is
    // named, whether or not it is there.
    if (!config.empty() && fs::is_regular_file(config / "okavel" / "okavel.json", ignored))
        return config / "okavel" / "okavel.json";
    return content / "okavel.json";
}
