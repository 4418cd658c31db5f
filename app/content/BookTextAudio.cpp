/*
 * Turns a unit, an option and a page name into a clip path and plays it on the source fetched in
 * Awake.
 */
#include "app/content/BookTextAudio.h"

#include "app/content/ClipPlayer.h"

#include "platform/core/GameObject.h"

OKAVEL_REGISTER(BookTextAudio)

void BookTextAudio::Awake() {
    _source = GetComponent<Okavel::AudioSource>();
}

// The path order differs from the parameter order: ("A", "p01", "Unit3") gives
// "BookText/Unit3/A/p01".
std::string BookTextAudio::ClipPath(const std::string& options, const std::string& text,
                                    const std::string& unit) {
    return "BookText/" + unit + "/" + options + "/" + text;
}

void BookTextAudio::StartAudio(const std::string& options, const std::string& text, const std::string& unit) {
    ClipPlayer::PlayFromStart(_source.Get(), ClipPlayer::Find(ClipPath(options, text, unit)));
}
