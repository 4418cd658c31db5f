#pragma once
// Raised by the progress file readers and writers on input they cannot accept;
// FileManager catches it and logs its message.
#include "platform/core/Errors.h"

namespace Brightwell::Quorrel::Utility {

class SerializationException : public Okavel::Exception {
public:
    using Okavel::Exception::Exception;
};

} // namespace Brightwell::Quorrel::Utility
