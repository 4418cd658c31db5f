#pragma once
// The microphone permission, asked of the device's permission service. Asking
// opens the system's dialog and returns at once; the check right after it is what
// decides, so a first visit fails while the dialog is still open.
#include <string>
#include <vector>

namespace Sprekto::Components::Examples {

class PlatformPermissions {
public:
    static constexpr const char* RecordAudio = "android.permission.RECORD_AUDIO";
    static constexpr const char* RefusedMessage = "權限請求失敗";
    static constexpr const char* DeniedMessage = "麥克風訪問被拒絕";

    // Raises an InvalidOperationException with RefusedMessage when a permission is
    // still not granted after asking.
    static void RequestAndroidPermissions();
    // For a platform that answers asynchronously: true once granted.
    static bool RequestIOSPermissions();
};

} // namespace Sprekto::Components::Examples
