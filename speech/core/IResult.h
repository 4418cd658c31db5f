#pragma once
// What the recognizer worker hands back to the main thread: a PartialResult or a Result.

namespace Sprekto::Core {

class IResult {
public:
    virtual ~IResult() = default;
};

} // namespace Sprekto::Core
