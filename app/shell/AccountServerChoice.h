#pragma once
// Which account server a script talks to: fixed once, when its object is
// created, from the global "APPLanguageTW" (true: Taiwan, false or unset:
// mainland). The addresses come from the settings.
#include <string>

namespace AccountServerChoice {

inline constexpr const char* kSignInPath = "/api/login";
inline constexpr const char* kTokenCheckPath = "/api/chkToken";
inline constexpr const char* kSignOutPath = "/api/logout";
inline constexpr const char* kAccountDetailsPath = "/index.php/api/regAcc";

std::string MainlandEndpoint(const std::string& path);
std::string TaiwanEndpoint(const std::string& path);
// The endpoint on the server that "APPLanguageTW" selects now.
std::string ChosenEndpoint(const std::string& path);

} // namespace AccountServerChoice
