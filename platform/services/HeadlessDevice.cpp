#include "platform/services/HeadlessDevice.h"

#include "platform/core/QuitRequest.h"

#include "platform/services/DeviceIdentifier.h"
#include "platform/services/OperatingSystemInfo.h"
#include "platform/services/PrivateFolder.h"

namespace Okavel {

HeadlessDevice::HeadlessDevice(std::filesystem::path persistentDataPath,
                               std::filesystem::path readOnlyDataPath)
    : _persistentDataPath(std::move(persistentDataPath)), _readOnlyDataPath(std::move(readOnlyDataPath)) {
    PrivateFolder::Prepare(_persistentDataPath);
}

std::string HeadlessDevice::UniqueIdentifier() {
    std::lock_guard lock(_mutex);
    if (!_uniqueIdentifier) _uniqueIdentifier = DeviceIdentifier::LoadOrCreate(_persistentDataPath);
    return *_uniqueIdentifier;
}

SystemLanguage HeadlessDevice::Language() const {
    std::lock_guard lock(_mutex);
    return _language;
}

NetworkReachability HeadlessDevice::InternetReachability() const {
    std::lock_guard lock(_mutex);
    return _reachability;
}

std::vector<NetworkInterface> HeadlessDevice::NetworkInterfaces() const {
    {
        std::lock_guard lock(_mutex);
        if (_interfaces) return *_interfaces;
    }
    return ReadNetworkInterfaces();
}

std::string HeadlessDevice::OperatingSystem() const {
    {
        std::lock_guard lock(_mutex);
        if (_operatingSystem) return *_operatingSystem;
    }
    return OperatingSystemInfo();
}

std::string HeadlessDevice::DeviceName() const {
    {
        std::lock_guard lock(_mutex);
        if (_deviceName) return *_deviceName;
    }
    return MachineName();
}

void HeadlessDevice::Vibrate() {
    std::lock_guard lock(_mutex);
    ++_vibrations;
}

void HeadlessDevice::SetSleepTimeout(SleepTimeout timeout) {
    std::lock_guard lock(_mutex);
    _sleepTimeout = timeout;
}

SleepTimeout HeadlessDevice::GetSleepTimeout() const {
    std::lock_guard lock(_mutex);
    return _sleepTimeout;
}

bool HeadlessDevice::HasPermission(const std::string& permission) const {
    std::lock_guard lock(_mutex);
    auto found = _granted.find(permission);
    return found != _granted.end() && found->second;
}

void HeadlessDevice::RequestPermission(const std::string& permission) {
    std::lock_guard lock(_mutex);
    ++_requests[permission];
    if (_answersDeferred) {
        _pendingRequests.push_back(permission);
        return;
    }
    Answer(permission);
}

void HeadlessDevice::Answer(const std::string& permission) {
    // Unless told otherwise the learner says yes, as a desktop (which asks nothing) does.
    auto answer = _answers.find(permission);
    _granted[permission] = answer == _answers.end() || answer->second;
}

bool HeadlessDevice::PermissionRefused(const std::string& permission) const {
    std::lock_guard lock(_mutex);
    auto found = _granted.find(permission);
    return found != _granted.end() && !found->second;
}

bool HeadlessDevice::OpenUrl(const std::string& url) {
    std::lock_guard lock(_mutex);
    _openedUrls.push_back(url);
    return _launchesSucceed;
}

bool HeadlessDevice::StartProcess(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments) {
    std::lock_guard lock(_mutex);
    _startedProcesses.push_back({program, arguments});
    return _launchesSucceed;
}

void HeadlessDevice::Quit() { QuitRequest::Request(); }

void HeadlessDevice::SetLanguage(SystemLanguage language) {
    std::lock_guard lock(_mutex);
    _language = language;
}

void HeadlessDevice::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(_mutex);
    _reachability = reachability;
}

void HeadlessDevice::SetNetworkInterfaces(std::vector<NetworkInterface> interfaces) {
    std::lock_guard lock(_mutex);
    _interfaces = std::move(interfaces);
}

void HeadlessDevice::SetOperatingSystem(std::string text) {
    std::lock_guard lock(_mutex);
    _operatingSystem = std::move(text);
}

void HeadlessDevice::SetDeviceName(std::string name) {
    std::lock_guard lock(_mutex);
    _deviceName = std::move(name);
}

void HeadlessDevice::GrantPermission(const std::string& permission) {
    std::lock_guard lock(_mutex);
    _granted[permission] = true;
}

void HeadlessDevice::SetPermissionAnswer(const std::string& permission, bool grant) {
    std::lock_guard lock(_mutex);
    _answers[permission] = grant;
}

void HeadlessDevice::SetPermissionAnswersDeferred(bool deferred) {
    std::lock_guard lock(_mutex);
    _answersDeferred = deferred;
}

void HeadlessDevice::AnswerPermissionRequests() {
    std::lock_guard lock(_mutex);
    for (const auto& permission : _pendingRequests)
        Answer(permission);
    _pendingRequests.clear();
}

void HeadlessDevice::SetLaunchesSucceed(bool succeed) {
    std::lock_guard lock(_mutex);
    _launchesSucceed = succeed;
}

int HeadlessDevice::VibrationCount() const {
    std::lock_guard lock(_mutex);
    return _vibrations;
}

int HeadlessDevice::PermissionRequestCount(const std::string& permission) const {
    std::lock_guard lock(_mutex);
    auto found = _requests.find(permission);
    return found == _requests.end() ? 0 : found->second;
}

std::vector<std::string> HeadlessDevice::OpenedUrls() const {
    std::lock_guard lock(_mutex);
    return _openedUrls;
}

std::vector<HeadlessDevice::StartedProcess> HeadlessDevice::StartedProcesses() const {
    std::lock_guard lock(_mutex);
    return _startedProcesses;
}

bool HeadlessDevice::QuitRequested() const { return QuitRequest::Requested(); }

} // namespace Okavel
