#pragma once
// The device of tests and headless runs: folders where the test puts them, the
// language and network state the test sets, the machine's real interfaces, name and
// operating system unless replaced, and a record of every request that would
// reach the outside (vibration, URLs, processes, quit, permission dialogs).
#include "platform/services/Device.h"

#include <map>
#include <mutex>
#include <optional>

namespace Okavel {

class HeadlessDevice : public Device {
  public:
    struct StartedProcess {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };

    explicit HeadlessDevice(std::filesystem::path persistentDataPath,
                            std::filesystem::path readOnlyDataPath = {});

    std::filesystem::path PersistentDataPath() const override { return _persistentDataPath; }
    std::filesystem::path ReadOnlyDataPath() const override { return _readOnlyDataPath; }
    std::string UniqueIdentifier() override;
    SystemLanguage Language() const override;
    NetworkReachability InternetReachability() const override;
    std::vector<NetworkInterface> NetworkInterfaces() const override;
    std::string OperatingSystem() const override;
    std::string DeviceName() const override;
    void Vibrate() override;
    void SetSleepTimeout(SleepTimeout timeout) override;
    SleepTimeout GetSleepTimeout() const override;
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    bool PermissionRefused(const std::string& permission) const override;
    bool OpenUrl(const std::string& url) override;
    bool StartProcess(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) override;
    void Quit() override;
    bool QuitRequested() const override;

    // Set-up by tests.
    void SetLanguage(SystemLanguage language);
    void SetInternetReachability(NetworkReachability reachability);
    void SetNetworkInterfaces(std::vector<NetworkInterface> interfaces);
    void SetOperatingSystem(std::string text);
    void SetDeviceName(std::string name);
    void GrantPermission(const std::string& permission);
    // What the learner will answer when the dialog for `permission` is shown
    // (yes unless set). By default the answer comes at once; with deferred answers it waits for
    // AnswerPermissionRequests(), as a phone's dialog does.
    void SetPermissionAnswer(const std::string& permission, bool grant);
    void SetPermissionAnswersDeferred(bool deferred);
    void AnswerPermissionRequests();
    // Whether OpenUrl and StartProcess report success.
    void SetLaunchesSucceed(bool succeed);

    // What happened.
    int VibrationCount() const;
    int PermissionRequestCount(const std::string& permission) const;
    std::vector<std::string> OpenedUrls() const;
    std::vector<StartedProcess> StartedProcesses() const;

  private:
    void Answer(const std::string& permission); // under _mutex
    mutable std::mutex _mutex;
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _readOnlyDataPath;
    std::optional<std::string> _uniqueIdentifier;
    SystemLanguage _language = SystemLanguage::English;
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<std::vector<NetworkInterface>> _interfaces;
    std::optional<std::string> _operatingSystem;
    std::optional<std::string> _deviceName;
    SleepTimeout _sleepTimeout = SleepTimeout::SystemSetting;
    std::map<std::string, bool> _granted;
    std::map<std::string, bool> _answers;
    std::map<std::string, int> _requests;
    std::vector<std::string> _pendingRequests;
    bool _answersDeferred = false;
    bool _launchesSucceed = true;
    int _vibrations = 0;
    std::vector<std::string> _openedUrls;
    std::vector<StartedProcess> _startedProcesses;
};

} // namespace Okavel
