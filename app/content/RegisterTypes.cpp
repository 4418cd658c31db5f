/*
 * Adds the media module's types and then the app's own components to the type registry, in one
 * call that names each component as a template argument.
 */
#include "app/content/RegisterTypes.h"

#include "platform/media/RegisterTypes.h"

#include "app/content/AnimalsShowXml.h"
#include "app/content/AnimationButtons.h"
#include "app/content/AudioPlayResources.h"
#include "app/content/AudioResources.h"
#include "app/content/BookShelf.h"
#include "app/content/BookTextAudio.h"
#include "app/content/Main_Big_Scroll.h"
#include "app/content/MusicPlay.h"
#include "app/content/PinyinFiveTest.h"
#include "app/content/PictureCards.h"
#include "app/content/PinyinFiveVoicew.h"
#include "app/content/PinyinTable.h"
#include "app/content/SpriteResources.h"
#include "app/content/SongLyrics.h"
#include "app/content/StoryVideo2.h"
#include "app/content/Talking.h"
#include "app/content/TapTarget.h"
#include "app/content/VideoBase.h"
#include "app/content/fish_video.h"
#include "app/content/scroll_audio.h"
#include "app/content/video_player_script.h"

namespace AppContent {

// A component named here has to be declared by a header included above. Types without a header of
// their own name, such as the button ones, come in through the other headers listed. The leading
// :: takes each name from the global scope, where the components live, and not from AppContent.
void RegisterTypes() {
    Okavel::Media::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        ::AnimalsShowXml,
        ::BookShelf,
        ::PictureCards,
        ::PinyinTable,
        ::SongLyrics,
        ::TapTarget,
        ::blackground_scri,
        ::button_bookpic1,
        ::button_bookpic2,
        ::button_bookpic3,
        ::button_bookpic4,
        ::button_clear,
        ::button_home_s,
        ::button_listen,
        ::button_projectorall,
        ::button_record_s,
        ::button_replay_s,
        ::button_send_s,
        ::button_songword,
        ::button_stop_s,
        ::button_tune_1,
        ::button_tune_2,
        ::button_tune_3,
        ::button_tune_4,
        ::button_tune_5,
        ::button_word_s,
        ::AudioPlayResources,
        ::AudioResources,
        ::BookTextAudio,
        ::Main_Big_Scroll,
        ::MusicPlay,
        ::PinyinFiveTest,
        ::PinyinFiveVoicew,
        ::SpriteResources,
        ::StoryVideo2,
        ::Talking,
        ::VideoBase,
        ::fish_video,
        ::scroll_audio,
        ::video_player_script>();
}

} // namespace AppContent
