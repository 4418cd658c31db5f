#include "app/shell/AccountRefusals.h"

namespace {

struct Refusal {
    int code;
    const char* signIn;     // empty: the sign-in form's fallback
    const char* tokenCheck; // empty: the token check shows nothing
};

constexpr Refusal kRefusals[] = {
    {411, "帳號錯誤，請重新輸入", ""},
    {412, "密碼錯誤，請重新輸入", ""},
    {413, "此帳號尚未啟用", "此帳號尚未啟用"},
    {414, "此帳號已到期", "此帳號已到期"},
    {415, "此帳號狀態未啟用", "此帳號狀態未啟用"},
    {416, "此課程未啟用", "課程未啟用"},
    {421, "", "已有其他使用者登入此帳號"},
};

} // namespace

std::string AccountRefusals::Message(Screen screen, int code) {
    for (const auto& r : kRefusals)
        if (r.code == code) return screen == Screen::SignIn ? r.signIn : r.tokenCheck;
    return {};
}
