#include "app/shell/SettingsText.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

SettingsText::Outcome Unreadable(const fs::path& file, const std::string& reason) {
    Okavel::Log::Warning(fmt::format("{} cannot be read ({}); using the default settings", file.string(), reason));
    return SettingsText::Outcome::Unreadable;
}

} // namespace

SettingsText::Outcome SettingsText::Read(const fs::path& file, std::string& text) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return Outcome::Missing;
    if (error) return Unreadable(file, error.message());
    if (status.type() == fs::file_type::directory) return Unreadable(file, "it is a folder");
    if (status.type() != fs::file_type::regular) return Unreadable(file, "it is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Unreadable(file, std::strerror(errno));
    try {
        in.exceptions(std::ios::badbit);
        std::ostringstream whole;
        whole << in.rdbuf();
        text = whole.str();
    } catch (const std::exception& failure) {
        return Unreadable(file, failure.what());
    }
    return Outcome::Read;
}
