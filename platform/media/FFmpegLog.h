#pragma once
// FFmpeg's own chatter (a damaged camera frame, a deprecated pixel format) is
// not the app's log: every failure we care about comes back as a return code
// and is reported in our words. Process-wide, idempotent.
namespace Okavel {

void QuietFFmpegLog();

} // namespace Okavel
