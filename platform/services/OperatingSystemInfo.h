#pragma once
#include <string>

namespace Okavel {

// "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))": the kernel from uname,
// then the distribution's own name when it gives one.
std::string OperatingSystemInfo();

} // namespace Okavel
