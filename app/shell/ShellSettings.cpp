#include "app/shell/ShellSettings.h"

#include "app/shell/SettingsText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

std::mutex currentMutex;
std::optional<ShellSettings> current;

bool IsHexCourseCode(const std::string& text) {
    if (text.size() != 13) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsWebAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

bool IsAnyText(const std::string&) {
    return true;
}

void ReadEntry(const nlohmann::json& object, const char* name, std::string& target,
               bool (*valid)(const std::string&), const std::filesystem::path& file) {
    if (!object.contains(name)) return;
    const auto& value = object[name];
    if (!value.is_string() || !valid(value.get<std::string>())) {
        Okavel::Log::Warning(fmt::format("{}: \"{}\" is not valid; keeping {}", file.string(), name, target));
        return;
    }
    target = value.get<std::string>();
}

std::filesystem::path DefaultFile() {
    if (const char* named = std::getenv("OKAVEL_SETTINGS"); named && *named) return named;
    std::filesystem::path root =
        Okavel::Engine::HasCurrent() ? Okavel::Engine::Current().ContentRoot() : "content";
    return root / ShellSettings::kFileName;
}

} // namespace

ShellSettings ShellSettings::Read(const std::filesystem::path& file) {
    ShellSettings settings;
    std::string text;
    switch (SettingsText::Read(file, text)) {
    case SettingsText::Outcome::Missing:
        Okavel::Log::Info(
            fmt::format("no settings file at {}; using the local account server", file.string()));
        return settings;
    case SettingsText::Outcome::Unreadable:
        return settings;
    case SettingsText::Outcome::Read:
        break;
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Okavel::Log::Warning(
            fmt::format("{} is not a JSON object; using the default settings", file.string()));
        return settings;
    }
    if (json.contains("accountServers") && json["accountServers"].is_object()) {
        const auto& servers = json["accountServers"];
        ReadEntry(servers, "taiwan", settings.taiwanServer, IsWebAddress, file);
        ReadEntry(servers, "mainland", settings.mainlandServer, IsWebAddress, file);
    }
    ReadEntry(json, "courseCode", settings.courseCode, IsHexCourseCode, file);
    ReadEntry(json, "webSite", settings.webSite, IsWebAddress, file);
    ReadEntry(json, "certificateAuthorities", settings.certificateAuthorities, IsAnyText, file);
    if (json.contains("maxReplyBytes")) {
        const auto& limit = json["maxReplyBytes"];
        if (limit.is_number_unsigned() && limit.get<std::uint64_t>() >= 1024 &&
            limit.get<std::uint64_t>() <= 64ull * 1024 * 1024)
            settings.maxReplyBytes = limit.get<std::size_t>();
        else
            Okavel::Log::Warning(
                fmt::format("{}: \"maxReplyBytes\" is not a size from 1024 to 67108864; keeping {}",
                            file.string(), settings.maxReplyBytes));
    }
    return settings;
}

const ShellSettings& ShellSettings::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = Read(DefaultFile());
    return *current;
}

void ShellSettings::SetCurrent(ShellSettings settings) {
    std::lock_guard lock(currentMutex);
    current = std::move(settings);
}

void ShellSettings::Reset() {
    std::lock_guard lock(currentMutex);
    current.reset();
}

std::string ShellSettings::Endpoint(const std::string& base, const std::string& path) {
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/')
        joined.pop_back();
    return joined + path;
}
