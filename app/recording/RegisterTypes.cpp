/*
 * Hands the component classes of the recording folder to the type registry in one call, after
 * those of the media library.
 */
#include "app/recording/RegisterTypes.h"

#include "platform/media/RegisterTypes.h"

#include "app/recording/JPGReplayCam.h"
#include "app/recording/Micphone_script.h"
#include "app/recording/MixerAudio.h"
#include "app/recording/Record.h"
#include "app/recording/RecorderScreen.h"
#include "app/recording/ReplayCam.h"
#include "app/recording/ReplayCam1.h"
#include "app/recording/ReplayCam2.h"
#include "app/recording/ReplayCam3.h"
#include "app/recording/ScreenRecorderScript.h"

namespace AppRecording {

void RegisterTypes() {
    // The media types go in first because components here refer to them: RecorderScreen, for one,
    // holds a VideoPlayer.
    Okavel::Media::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        ::JPGReplayCam,
        ::Micphone_script,
        ::MixerAudio,
        ::Record,
        ::RecorderScreen,
        ::ReplayCam,
        ::ReplayCam1,
        ::ReplayCam2,
        ::ReplayCam3,
        ::ScreenRecorderScript>();
}

} // namespace AppRecording
