#include "app/shell/AccountDetailsCheck.h"

#include <cctype>

namespace {

bool Digits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

} // namespace

std::string AccountDetailsCheck::Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string AccountDetailsCheck::BirthDateMessage(const std::string& text, const LocalDateTime& today) {
    if (text.empty()) return "請填寫生日";
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && Digits(text, 0, 4) &&
                        Digits(text, 5, 2) && Digits(text, 8, 2);
    if (!shaped) return "請照 2019-05-01 的樣子填寫";
    auto date = LocalDateTime::FromParts(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                                         std::stoi(text.substr(8, 2)));
    if (!date) return "沒有這一天，請再看一下";
    if (date->Year() <= 2000) return "生日要在 2000 年之後";
    auto midnight = LocalDateTime::FromParts(today.Year(), today.Month(), today.Day());
    if (!midnight || date->Ticks() >= midnight->Ticks()) return "生日要在今天以前";
    return {};
}

std::string AccountDetailsCheck::PhoneMessage(const std::string& text) {
    if (text.empty()) return "請填寫電話";
    int digits = 0;
    for (unsigned char c : text) {
        if (std::isdigit(c))
            ++digits;
        else if (c != ' ' && c != '+' && c != '-')
            return "電話只能有數字、空格、+ 和 -";
    }
    return digits == 0 ? "請填寫電話號碼" : "";
}

AccountDetailsCheck AccountDetailsCheck::Of(const AccountDetails& details, const LocalDateTime& today) {
    AccountDetailsCheck check;
    if (details.school.empty()) check.school = "請填寫學校";
    if (details.uname.empty()) check.uname = "請填寫小朋友的名字";
    check.bdate = BirthDateMessage(details.bdate, today);
    check.phone = PhoneMessage(details.phone);
    return check;
}
