#pragma once
// The learner's details as the account-details form shows them, kept on the
// device per account after the server took them (and as the sign-in reply
// gives them), so the form opens filled and an unchanged form is not sent.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct AccountDetails {
    std::string school;
    std::string uname;
    std::string bdate;
    std::string phone;

    friend bool operator==(const AccountDetails&, const AccountDetails&) = default;

    // What the device holds for the account: nothing when it never held any.
    static std::optional<AccountDetails> Stored(const std::string& account);
    // Kept and saved at once, so a crash right after the server's answer
    // cannot leave the form thinking nothing was sent.
    static void Remember(const std::string& account, const AccountDetails& details);
    // The sign-in reply's "data" may carry what the server holds: each member
    // it has replaces the device's copy, the rest stay.
    static void TakeFromSignIn(const std::string& account, const nlohmann::json& data);

    static std::string StoreKey(const std::string& account);
};
