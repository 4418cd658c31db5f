#include "app/shell/PendingSignOuts.h"

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A tablet offline for weeks with many children signing out must not grow the
// store without bound; the oldest sign-outs are the ones the server has long
// since ended by their tokens' expiry.
constexpr std::size_t kKept = 32;

void Write(const std::vector<PendingSignOut>& pending) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : pending) list.push_back({{"acc", entry.account}, {"token", entry.token}});
    auto& store = Okavel::KeyValueStore::Default();
    if (pending.empty())
        store.DeleteKey(PendingSignOuts::kKey);
    else
        store.SetString(PendingSignOuts::kKey, list.dump());
    store.Save();
}

} // namespace

std::vector<PendingSignOut> PendingSignOuts::Read() {
    std::vector<PendingSignOut> pending;
    const std::string text = Okavel::KeyValueStore::Default().GetString(kKey);
    if (text.empty()) return pending;
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        Okavel::Log::Warning("PendingSignOuts: the stored list does not read; it is dropped");
        return pending;
    }
    for (const auto& entry : list)
        if (entry.is_object() && entry.value("token", nlohmann::json()).is_string())
            pending.push_back({entry.value("acc", ""), entry.value("token", "")});
    return pending;
}

void PendingSignOuts::Add(const PendingSignOut& signOut) {
    auto pending = Read();
    pending.push_back(signOut);
    if (pending.size() > kKept) pending.erase(pending.begin(), pending.end() - kKept);
    Write(pending);
}

void PendingSignOuts::Remove(const std::string& token) {
    auto pending = Read();
    const auto before = pending.size();
    std::erase_if(pending, [&](const PendingSignOut& entry) { return entry.token == token; });
    if (pending.size() != before) Write(pending);
}
