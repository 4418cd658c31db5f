#pragma once
// What an account may do, as the school service sets it. The names are the ones
// the admin command takes and prints.
#include <optional>
#include <string>
#include <string_view>

namespace Okavel::Accounts {

enum class AccountStatus { Active, NotYetActive, Expired, Disabled };

std::string_view ToString(AccountStatus status);
std::optional<AccountStatus> ParseAccountStatus(std::string_view text);

} // namespace Okavel::Accounts
