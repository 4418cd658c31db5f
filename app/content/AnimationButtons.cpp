/*
 * Holds the one routine behind every button's tap and registers the components that the header's
 * table declares. Each class in that table has its own registration line here, so a new row needs
 * a new line too.
 */
#include "app/content/AnimationButtons.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

#include <fmt/format.h>

namespace AnimationButtons {

void Play(Okavel::Component& owner, const char* clip) {
    // Looked up at each tap instead of being cached, so the buttons keep no state and need no
    // Awake.
    auto* animation = owner.GetComponent<Okavel::Animation>();
    if (!animation) {
        Okavel::Log::Warning(
            fmt::format("{}: no animation to play \"{}\" on", owner.gameObject()->name, clip));
        return;
    }
    animation->Play(clip);
}

} // namespace AnimationButtons

OKAVEL_REGISTER(blackground_scri)
OKAVEL_REGISTER(button_bookpic1)
OKAVEL_REGISTER(button_bookpic2)
OKAVEL_REGISTER(button_bookpic3)
OKAVEL_REGISTER(button_bookpic4)
OKAVEL_REGISTER(button_clear)
OKAVEL_REGISTER(button_home_s)
OKAVEL_REGISTER(button_listen)
OKAVEL_REGISTER(button_projectorall)
OKAVEL_REGISTER(button_record_s)
OKAVEL_REGISTER(button_replay_s)
OKAVEL_REGISTER(button_send_s)
OKAVEL_REGISTER(button_songword)
OKAVEL_REGISTER(button_stop_s)
OKAVEL_REGISTER(button_tune_1)
OKAVEL_REGISTER(button_tune_2)
OKAVEL_REGISTER(button_tune_3)
OKAVEL_REGISTER(button_tune_4)
OKAVEL_REGISTER(button_tune_5)
OKAVEL_REGISTER(button_word_s)
