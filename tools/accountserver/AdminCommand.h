#pragma once
// The account commands of the server's command line: add, list and change
// accounts in the server's database. "serve" lives in main, which owns signals.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Okavel::Accounts {

class AdminCommand {
  public:
    // arguments exclude the program name. Returns the process exit code.
    static int Run(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
    static std::string Usage();
    static std::filesystem::path DatabaseIn(const std::filesystem::path& dataFolder);
};

} // namespace Okavel::Accounts
