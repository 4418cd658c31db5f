#include "platform/services/OperatingSystemInfo.h"

#include <sys/utsname.h>

#include <fstream>

namespace Okavel {

namespace {

std::string DistributionName() {
    std::ifstream release("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(release, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

std::string OperatingSystemInfo() {
    utsname names{};
    if (uname(&names) != 0) return "Unknown";
    std::string text = std::string(names.sysname) + " " + names.release;
    const std::string distribution = DistributionName();
    if (!distribution.empty()) text += " (" + distribution + ")";
    return text;
}

} // namespace Okavel
