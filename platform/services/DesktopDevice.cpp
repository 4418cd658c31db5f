#include "platform/services/DesktopDevice.h"

#include "platform/services/DeviceIdentifier.h"
#include "platform/services/OperatingSystemInfo.h"
#include "platform/services/PrivateFolder.h"
#include "platform/services/ProcessLauncher.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Okavel {

DesktopDevice::DesktopDevice(const std::string& appName, std::filesystem::path readOnlyDataPath)
    : _persistentDataPath(PersistentFolderFor(appName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))),
      _readOnlyDataPath(std::move(readOnlyDataPath)) {
    PrivateFolder::Prepare(_persistentDataPath);
}

std::filesystem::path DesktopDevice::PersistentFolderFor(const std::string& appName, const char* xdgDataHome,
                                                         const char* home) {
    // Relative values are to be ignored, so a stray setting never writes into the working folder.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / appName;
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::temp_directory_path() / appName;
}

SystemLanguage DesktopDevice::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

std::string DesktopDevice::UniqueIdentifier() {
    std::lock_guard lock(_identifierMutex);
    if (_uniqueIdentifier) return *_uniqueIdentifier;
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    _uniqueIdentifier = machineId.empty() ? DeviceIdentifier::LoadOrCreate(_persistentDataPath)
                                          : DeviceIdentifier::FromMachineId(machineId);
    return *_uniqueIdentifier;
}

SystemLanguage DesktopDevice::Language() const {
    return LanguageFromEnvironment();
}

NetworkReachability DesktopDevice::InternetReachability() const {
    return ConnectionOf(ReadNetworkInterfaces()) == NetworkConnection::None
               ? NetworkReachability::NotReachable
               : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::vector<NetworkInterface> DesktopDevice::NetworkInterfaces() const {
    return ReadNetworkInterfaces();
}

std::string DesktopDevice::OperatingSystem() const {
    return OperatingSystemInfo();
}

std::string DesktopDevice::DeviceName() const {
    return MachineName();
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    return ProcessLauncher::OpenWithSystem(url).has_value();
}

bool DesktopDevice::StartProcess(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments) {
    return ProcessLauncher::Start(program, arguments).has_value();
}

} // namespace Okavel
