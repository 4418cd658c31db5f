#pragma once
// Reading the account server's answer, one rule for every account script. A
// reply is acted on only when the request went through, the server said 2xx and
// the body is a JSON object whose "code" reads as a decimal integer. Anything
// else that did arrive is "unusable": logged (never the body, which carries the
// session token) and answered by each script as if no answer had come, so that
// a scene never waits for an event that will not be sent.
#include "platform/core/StateMachine.h"
#include "platform/core/Task.h"
#include "platform/services/Http.h"
#include "platform/services/HttpReply.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class AccountReply {
public:
    enum class Outcome {
        Unreachable, // the request itself failed: no connection, time-out, too large
        Unusable,    // something came back, but not an answer to act on
        Answered,    // a JSON object with an integer code
    };

    Outcome outcome = Outcome::Unreachable;
    int code = 0;
    nlohmann::json object; // the reply's members when answered

    bool IsAnswered() const { return outcome == Outcome::Answered; }

    // Starts the form post: no redirects (they would re-send the secret, perhaps
    // over plain http) and no reply larger than the configured limit. Kept out of
    // the routines on purpose: GCC 12 mishandles temporaries (the default
    // options) built inside a co_await expression.
    static Okavel::Task<Okavel::HttpReply> Post(const std::string& url, Okavel::Http::FormFields form);
    // Sorts a finished request into the three outcomes; logs why under the
    // script's name when it is not an answer.
    static AccountReply Read(const Okavel::HttpReply& reply, const char* script);
    // Sends an event to the script's state machine, or warns that there is none.
    static void Send(Okavel::StateMachine* fsm, const char* script, const char* eventName);

    // Nothing for an HTTP error or a body that is not a JSON object.
    static std::optional<nlohmann::json> ReadObject(const Okavel::HttpReply& reply, const char* script);
    // The member "code" as an integer: a string of decimal digits (optionally
    // signed, surrounding blanks allowed) or a JSON integer. Logs when it is not.
    static std::optional<int> ReadCode(const nlohmann::json& reply, const char* script);
    // A string member, or empty when it is missing or not a string.
    static std::string Text(const nlohmann::json& object, const char* member);
};
