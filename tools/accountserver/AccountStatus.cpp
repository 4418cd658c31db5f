#include "tools/accountserver/AccountStatus.h"

#include <array>
#include <utility>

namespace Okavel::Accounts {

namespace {
constexpr std::array<std::pair<AccountStatus, std::string_view>, 4> kNames{{
    {AccountStatus::Active, "active"},
    {AccountStatus::NotYetActive, "not-yet-active"},
    {AccountStatus::Expired, "expired"},
    {AccountStatus::Disabled, "disabled"},
}};
} // namespace

std::string_view ToString(AccountStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    return "unknown";
}

std::optional<AccountStatus> ParseAccountStatus(std::string_view text) {
    for (const auto& [value, name] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

} // namespace Okavel::Accounts
