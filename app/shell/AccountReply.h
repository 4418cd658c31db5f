#pragma once
// Reading the account server's answer. A reply is acted on only when the
// request went through, the server said 2xx and the body is a JSON object whose
// "code" reads as a decimal integer; anything else is logged (never the body,
// which carries the session token) and answered with no event.
#include "platform/core/Task.h"
#include "platform/services/Http.h"
#include "platform/services/HttpReply.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class AccountReply {
public:
    // Starts the form post. Kept out of the routines on purpose: GCC 12 mishandles
    // temporaries (the default options) built inside a co_await expression.
    static Okavel::Task<Okavel::HttpReply> Post(const std::string& url, Okavel::Http::FormFields form);
    // Nothing for a transport failure, an HTTP error or a body that is not a
    // JSON object; logs which, under the script's name.
    static std::optional<nlohmann::json> ReadObject(const Okavel::HttpReply& reply, const char* script);
    // The member "code" as an integer: a string of decimal digits (optionally
    // signed, surrounding blanks allowed) or a JSON integer. Logs when it is not.
    static std::optional<int> ReadCode(const nlohmann::json& reply, const char* script);
    // A string member, or empty when it is missing or not a string.
    static std::string Text(const nlohmann::json& object, const char* member);

    static bool IsTransportFailure(const Okavel::HttpReply& reply) {
        return reply.result == Okavel::HttpReply::Result::ConnectionError;
    }
};
