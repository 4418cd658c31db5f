#pragma once
// Exceptions are for programming faults and the few places the design raises;
// their kinds mirror the ones it names. Everything a user can cause is logged.
#include <stdexcept>
#include <string>

namespace Okavel {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define OKAVEL_EXCEPTION(Name)                                                                           \
    class Name : public Exception {                                                                      \
    public:                                                                                              \
        using Exception::Exception;                                                                      \
    }

OKAVEL_EXCEPTION(ArgumentException);
OKAVEL_EXCEPTION(ArgumentNullException);
OKAVEL_EXCEPTION(ArgumentOutOfRangeException);
OKAVEL_EXCEPTION(KeyNotFoundException);
OKAVEL_EXCEPTION(FileNotFoundException);
OKAVEL_EXCEPTION(DirectoryNotFoundException);
OKAVEL_EXCEPTION(NotSupportedException);
OKAVEL_EXCEPTION(InvalidOperationException);
OKAVEL_EXCEPTION(DllNotFoundException);
OKAVEL_EXCEPTION(EntryPointNotFoundException);
OKAVEL_EXCEPTION(IOException);

#undef OKAVEL_EXCEPTION

} // namespace Okavel
