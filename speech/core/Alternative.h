#pragma once
#include <string>

namespace Sprekto::Core {

struct Alternative {
    std::string text;
};

} // namespace Sprekto::Core
