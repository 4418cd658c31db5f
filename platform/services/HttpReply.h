#pragma once
// What a finished HTTP request gives its caller. The body is kept even for an
// error status, because servers explain refusals in it.
#include <string>

namespace Okavel {

struct HttpReply {
    enum class Result { Success, ConnectionError, ProtocolError };

    bool ok = false;   // the transfer completed, whatever the status
    long status = 0;   // 0 when no response arrived
    std::string text;  // the body; never logged, it may carry tokens
    std::string error; // empty on success; transport error or status line otherwise
    Result result = Result::ConnectionError;

    bool IsError() const { return result != Result::Success; }
};

} // namespace Okavel
