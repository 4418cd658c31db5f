#include "platform/services/OperatingSystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <map>

namespace Okavel {

namespace {

std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// KEY=value lines, as os-release and machine-info write them.
std::map<std::string, std::string> ReadAssignments(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos) continue;
        values[line.substr(0, equals)] = Unquoted(line.substr(equals + 1));
    }
    return values;
}

std::string KernelName() {
    utsname names{};
    return uname(&names) == 0 ? std::string(names.sysname) : std::string("Unknown");
}

} // namespace

std::string OperatingSystemInfo(const std::filesystem::path& osRelease) {
    auto release = ReadAssignments(osRelease);
    const auto& name = release["NAME"];
    const auto& version = release["VERSION_ID"];
    if (!name.empty()) return version.empty() ? name : name + " " + version;
    if (!release["PRETTY_NAME"].empty()) return release["PRETTY_NAME"];
    return KernelName();
}

std::string OperatingSystemInfo() {
    std::error_code error;
    const std::filesystem::path etc = "/etc/os-release";
    return OperatingSystemInfo(std::filesystem::exists(etc, error) ? etc : "/usr/lib/os-release");
}

std::string MachineName(const std::filesystem::path& machineInfo) {
    auto pretty = ReadAssignments(machineInfo)["PRETTY_HOSTNAME"];
    if (!pretty.empty()) return pretty;
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0) return {};
    return host;
}

std::string MachineName() {
    return MachineName("/etc/machine-info");
}

} // namespace Okavel
