#pragma once
// What the app asks of the device it runs on. The headless device serves every
// test; a desktop or phone device implements the same interface. One device is
// set up at start-up and stays for the whole run.
#include "platform/services/NetworkInterface.h"
#include "platform/services/SystemLanguage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Okavel {

enum class SleepTimeout { SystemSetting, NeverSleep };

class Device {
  public:
    virtual ~Device() = default;

    // Throws InvalidOperationException when no device was set up: that is a fault
    // of the program's start-up, not something a user can cause.
    static Device& Current();
    static void SetCurrent(std::unique_ptr<Device> device);
    static bool HasCurrent();

    // Writable per-user folder (store, progress files, model library, recordings).
    virtual std::filesystem::path PersistentDataPath() const = 0;
    // The app's packaged, read-only data.
    virtual std::filesystem::path ReadOnlyDataPath() const = 0;
    // Stable across runs of the app on this device.
    virtual std::string UniqueIdentifier() = 0;
    virtual SystemLanguage Language() const = 0;

    virtual NetworkReachability InternetReachability() const = 0;
    virtual std::vector<NetworkInterface> NetworkInterfaces() const = 0;
    // The operating system's name and version, as one line of text.
    virtual std::string OperatingSystem() const = 0;
    // The name the device's owner knows it by ("Anna's tablet", a host name).
    virtual std::string DeviceName() const = 0;

    virtual void Vibrate() = 0;
    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
    virtual SleepTimeout GetSleepTimeout() const = 0;

    // Asking shows the system's dialog and returns at once; the answer shows up in
    // HasPermission later.
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;
    // Whether the learner answered no: a routine waiting for the answer stops waiting.
    virtual bool PermissionRefused(const std::string&) const { return false; }

    // Hands the URL to the system's opener; false when nothing could be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts a program directly, never through a shell: each argument reaches it verbatim.
    virtual bool StartProcess(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) = 0;
    // Asks the app to end after the current frame; the frame loop reads the request.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

} // namespace Okavel
