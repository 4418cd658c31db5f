#pragma once
// Reads a picture-book page aloud: the page's clip is found under
// "BookText/<unit>/<options>/<text>".
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

#include <string>

class BookTextAudio : public Okavel::Component {
    OKAVEL_COMPONENT(BookTextAudio, Okavel::Component)
public:
    std::string BtOptions;
    std::string BtText;
    std::string NumberUnit;

    void StartAudio(const std::string& BtOptions, const std::string& BtText, const std::string& NumberUnit);
    // The path StartAudio plays, joined as plain text.
    static std::string ClipPath(const std::string& options, const std::string& text, const std::string& unit);

    static void Describe(Okavel::TypeBuilder<BookTextAudio>& t) {
        t.Field("BtOptions", &BookTextAudio::BtOptions);
        t.Field("BtText", &BookTextAudio::BtText);
        t.Field("NumberUnit", &BookTextAudio::NumberUnit);
        t.Operation("StartAudio", &BookTextAudio::StartAudio);
    }

protected:
    void Awake() override;

private:
    Okavel::Ref<Okavel::AudioSource> _source;
};
