#pragma once
// The buttons of the book, song and recording screens dress their taps with a
// short animation: each component plays one fixed clip on the animation
// component of its own object. They differ only in names, which the scenes
// bind to, so they are declared from one table.
#include "platform/core/Reflection.h"

namespace AnimationButtons {
// Plays the clip on the owner's animation component (a warning when it has none).
void Play(Okavel::Component& owner, const char* clip);
} // namespace AnimationButtons

#define OKAVEL_ANIMATION_BUTTON(Name, OperationName, ClipName)                                               \
    class Name : public Okavel::Component {                                                                  \
        OKAVEL_COMPONENT(Name, Okavel::Component)                                                            \
    public:                                                                                                  \
        static constexpr const char* clip = ClipName;                                                        \
        void OperationName() { AnimationButtons::Play(*this, clip); }                                        \
        static void Describe(Okavel::TypeBuilder<Name>& t) {                                                 \
            t.Operation(#OperationName, &Name::OperationName);                                               \
        }                                                                                                    \
    };

OKAVEL_ANIMATION_BUTTON(blackground_scri, button_bookpic4_black, "Animation_projector")
OKAVEL_ANIMATION_BUTTON(button_bookpic1, button_book_pic1, "Animation_bookpic1")
OKAVEL_ANIMATION_BUTTON(button_bookpic2, button_book_pic2, "Animation_bookpic2")
OKAVEL_ANIMATION_BUTTON(button_bookpic3, button_book_pic3, "Animation_bookpic3")
OKAVEL_ANIMATION_BUTTON(button_bookpic4, button_book_pic4, "Animation_bookpic4")
OKAVEL_ANIMATION_BUTTON(button_clear, button_clearing, "Animation_claer")
OKAVEL_ANIMATION_BUTTON(button_home_s, button_home, "Animation_button_home")
OKAVEL_ANIMATION_BUTTON(button_listen, button_listening, "Animation_listen")
OKAVEL_ANIMATION_BUTTON(button_projectorall, button_projector_all, "Animation_projector")
OKAVEL_ANIMATION_BUTTON(button_record_s, button_record, "Animation_button_record")
OKAVEL_ANIMATION_BUTTON(button_replay_s, button_replay, "Animation_button_replay")
OKAVEL_ANIMATION_BUTTON(button_send_s, button_send, "Animation_button_send")
OKAVEL_ANIMATION_BUTTON(button_songword, button_song_word, "Animation_songword1")
OKAVEL_ANIMATION_BUTTON(button_stop_s, button_stop, "Animation_button_stop")
OKAVEL_ANIMATION_BUTTON(button_tune_1, button_tune_1_ing, "Animation_tune_1")
// Named like button_tune_1's operation; the scenes bind to it so.
OKAVEL_ANIMATION_BUTTON(button_tune_2, button_tune_1_ing, "Animation_tune_2")
OKAVEL_ANIMATION_BUTTON(button_tune_3, button_tune_3_ing, "Animation_tune_3")
OKAVEL_ANIMATION_BUTTON(button_tune_4, button_tune_4_ing, "Animation_tune_4")
OKAVEL_ANIMATION_BUTTON(button_tune_5, button_tune_5_ing, "Animation_tune_5")
OKAVEL_ANIMATION_BUTTON(button_word_s, button_word, "Animation_button_word")
