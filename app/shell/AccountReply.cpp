#include "app/shell/AccountReply.h"

#include "app/shell/ShellSettings.h"

#include "platform/core/Log.h"

#include <charconv>
#include <limits>

Okavel::Task<Okavel::HttpReply> AccountReply::Post(const std::string& url, Okavel::Http::FormFields form) {
    Okavel::HttpOptions options;
    const auto& settings = ShellSettings::Current();
    options.caFile = settings.certificateAuthorities;
    options.maxRedirects = 0;
    options.maxReplyBytes = settings.maxReplyBytes;
    return Okavel::Http::PostForm(url, std::move(form), std::move(options));
}

AccountReply AccountReply::Read(const Okavel::HttpReply& reply, const char* script) {
    AccountReply read;
    if (reply.result == Okavel::HttpReply::Result::ConnectionError) return read;
    read.outcome = Outcome::Unusable;
    auto object = ReadObject(reply, script);
    if (!object) return read;
    auto code = ReadCode(*object, script);
    if (!code) return read;
    read.outcome = Outcome::Answered;
    read.code = *code;
    read.object = std::move(*object);
    return read;
}

void AccountReply::Send(Okavel::StateMachine* fsm, const char* script, const char* eventName) {
    if (!fsm) {
        Okavel::Log::Warning(fmt::format("{}: no state machine to send \"{}\" to", script, eventName));
        return;
    }
    fsm->SendEvent(eventName);
}

std::optional<nlohmann::json> AccountReply::ReadObject(const Okavel::HttpReply& reply, const char* script) {
    // A redirect is not followed, so a 3xx is no answer either.
    if (reply.result != Okavel::HttpReply::Result::Success || reply.status < 200 || reply.status > 299) {
        Okavel::Log::Warning(
            fmt::format("{}: the account server answered HTTP {}, which is no answer", script, reply.status));
        return std::nullopt;
    }
    auto object = nlohmann::json::parse(reply.text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        Okavel::Log::Warning(fmt::format("{}: the account server's reply is not a JSON object ({} bytes)",
                                         script, reply.text.size()));
        return std::nullopt;
    }
    return object;
}

std::optional<int> AccountReply::ReadCode(const nlohmann::json& reply, const char* script) {
    auto fail = [script]() -> std::optional<int> {
        Okavel::Log::Warning(fmt::format("{}: the reply's code is not an integer", script));
        return std::nullopt;
    };
    if (!reply.contains("code")) return fail();
    const auto& code = reply["code"];
    if (code.is_number_integer()) {
        auto value = code.get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fail();
        return static_cast<int>(value);
    }
    if (!code.is_string()) return fail();
    auto text = code.get<std::string>();
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return fail();
    auto last = text.find_last_not_of(" \t\r\n");
    std::string_view digits(text.data() + first, last - first + 1);
    if (digits.size() > 1 && digits[0] == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return fail();
    return value;
}

std::string AccountReply::Text(const nlohmann::json& object, const char* member) {
    if (!object.is_object() || !object.contains(member) || !object[member].is_string()) return {};
    return object[member].get<std::string>();
}
