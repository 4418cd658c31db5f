#include "app/shell/AccountDetails.h"

#include "app/shell/AccountReply.h"

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"

namespace {

struct Member {
    const char* name;
    std::string AccountDetails::*field;
};
constexpr Member kMembers[] = {{"school", &AccountDetails::school},
                               {"uname", &AccountDetails::uname},
                               {"bdate", &AccountDetails::bdate},
                               {"phone", &AccountDetails::phone}};

} // namespace

std::string AccountDetails::StoreKey(const std::string& account) {
    return "AccountDetails/" + account;
}

std::optional<AccountDetails> AccountDetails::Stored(const std::string& account) {
    auto& store = Okavel::KeyValueStore::Default();
    if (account.empty() || !store.HasKey(StoreKey(account))) return std::nullopt;
    auto object = nlohmann::json::parse(store.GetString(StoreKey(account)), nullptr, false);
    if (!object.is_object()) {
        Okavel::Log::Warning("AccountDetails: the stored details cannot be read; the form opens empty");
        return std::nullopt;
    }
    AccountDetails details;
    for (const auto& m : kMembers)
        details.*m.field = AccountReply::Text(object, m.name);
    return details;
}

void AccountDetails::Remember(const std::string& account, const AccountDetails& details) {
    if (account.empty()) return;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& m : kMembers)
        object[m.name] = details.*m.field;
    auto& store = Okavel::KeyValueStore::Default();
    store.SetString(StoreKey(account), object.dump());
    store.Save();
}

void AccountDetails::TakeFromSignIn(const std::string& account, const nlohmann::json& data) {
    if (account.empty() || !data.is_object()) return;
    auto details = Stored(account).value_or(AccountDetails{});
    bool any = false;
    for (const auto& m : kMembers) {
        if (!data.contains(m.name) || !data[m.name].is_string()) continue;
        details.*m.field = data[m.name].get<std::string>();
        any = true;
    }
    if (any) Remember(account, details);
}
