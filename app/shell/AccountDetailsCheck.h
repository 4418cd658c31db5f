#pragma once
// What the account-details form checks before anything is sent: every field
// filled, the birthday a real YYYY-MM-DD date after 2000 and before today, the
// phone of digits, spaces, + and - only. Each field that fails gets a short
// message for beside it; an empty message means the field is fine.
#include "app/shell/AccountDetails.h"
#include "app/shell/LocalDateTime.h"

#include <string>

struct AccountDetailsCheck {
    std::string school;
    std::string uname;
    std::string bdate;
    std::string phone;

    bool Passed() const { return school.empty() && uname.empty() && bdate.empty() && phone.empty(); }

    static AccountDetailsCheck Of(const AccountDetails& details, const LocalDateTime& today);
    static std::string BirthDateMessage(const std::string& text, const LocalDateTime& today);
    static std::string PhoneMessage(const std::string& text);
    // Blanks around a typed value are no part of it.
    static std::string Trimmed(const std::string& text);
};
