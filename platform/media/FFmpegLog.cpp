/*
 * Rests on a function-local static, whose initialiser runs once even when threads race here.
 */
#include "platform/media/FFmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace Okavel {

void QuietFFmpegLog() {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
}

} // namespace Okavel
