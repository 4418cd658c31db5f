#pragma once
#include <filesystem>
#include <string>

namespace Okavel {

// The system as its maker names it, "Debian GNU/Linux 12": the name and version
// from os-release (/etc, else /usr/lib), or the kernel's name alone when the
// distribution says nothing. Kernel versions mean nothing to the people who read it.
std::string OperatingSystemInfo();
std::string OperatingSystemInfo(const std::filesystem::path& osRelease);

// The name the machine's owner gave it: the pretty host name of machine-info
// when set, else the host name; "" when neither is known.
std::string MachineName();
std::string MachineName(const std::filesystem::path& machineInfo);

} // namespace Okavel
