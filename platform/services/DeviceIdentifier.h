#pragma once
// The device's identifier: made once from random bytes and kept in a file of the
// persistent folder, so it survives restarts and is never shared between devices.
#include <filesystem>
#include <string>

namespace Okavel {

class DeviceIdentifier {
  public:
    static constexpr const char* FileName = "device-id";

    // Reads the kept identifier, or makes and keeps a new one (32 lowercase hex digits).
    static std::string LoadOrCreate(const std::filesystem::path& folder);
    // A stable identifier derived from a machine's own id text, which is hashed so
    // that the raw machine id never leaves the device.
    static std::string FromMachineId(const std::string& machineId);
};

} // namespace Okavel
