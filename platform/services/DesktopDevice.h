#pragma once
// The device of the desktop build on Linux: XDG folders, the locale of the
// environment, the machine's own id, real interfaces, and the system's opener.
// A desktop has no vibrator and no runtime permissions.
#include "platform/core/QuitRequest.h"
#include "platform/services/Device.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace Okavel {

class DesktopDevice : public Device {
  public:
    // The persistent folder is $XDG_DATA_HOME/<appName> (or ~/.local/share/<appName>).
    DesktopDevice(const std::string& appName, std::filesystem::path readOnlyDataPath);

    std::filesystem::path PersistentDataPath() const override { return _persistentDataPath; }
    std::filesystem::path ReadOnlyDataPath() const override { return _readOnlyDataPath; }
    std::string UniqueIdentifier() override;
    SystemLanguage Language() const override;
    // A desktop is on a local network when a wired or wireless link is connected
    // (loopback and virtual interfaces do not count); it has no carrier data.
    NetworkReachability InternetReachability() const override;
    std::vector<NetworkInterface> NetworkInterfaces() const override;
    std::string OperatingSystem() const override;
    std::string DeviceName() const override;
    void Vibrate() override {}
    void SetSleepTimeout(SleepTimeout timeout) override { _sleepTimeout = timeout; }
    SleepTimeout GetSleepTimeout() const override { return _sleepTimeout; }
    // A desktop grants what is asked unless told to refuse, so the refusal can be seen.
    bool HasPermission(const std::string&) const override { return !_permissionsRefused; }
    void RequestPermission(const std::string&) override {}
    bool PermissionRefused(const std::string&) const override { return _permissionsRefused; }
    void SetPermissionsRefused(bool refused) { _permissionsRefused = refused; }
    bool OpenUrl(const std::string& url) override;
    bool StartProcess(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) override;
    void Quit() override { QuitRequest::Request(); }
    bool QuitRequested() const override { return QuitRequest::Requested(); }

    // The persistent folder for an app name under the given environment values.
    static std::filesystem::path PersistentFolderFor(const std::string& appName, const char* xdgDataHome,
                                                     const char* home);
    // LC_ALL, then LC_MESSAGES, then LANG, as POSIX orders them.
    static SystemLanguage LanguageFromEnvironment();

  private:
    std::atomic<bool> _permissionsRefused{false};
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _readOnlyDataPath;
    std::mutex _identifierMutex;
    std::optional<std::string> _uniqueIdentifier;
    std::atomic<SleepTimeout> _sleepTimeout{SleepTimeout::SystemSetting};
};

} // namespace Okavel
