#include "platform/core/ProcessTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace Okavel {

void PinProcessTimeZone() {
    static std::once_flag pinned;
    std::call_once(pinned, [] {
        // A leading colon is the system's own file syntax: the same zone glibc
        // would take with TZ unset, but read once.
        if (!std::getenv("TZ")) setenv("TZ", ":/etc/localtime", 0);
        tzset();
    });
}

}  // namespace Okavel
