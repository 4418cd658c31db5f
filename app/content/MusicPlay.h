#pragma once
// The song list: previous and next buttons, a pause toggle, a seek slider and a
// title strip that scrolls to the song. A song that ends rests paused at its
// start; the list does not advance by itself.
#include "app/content/PlaybackProgress.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <memory>
#include <vector>

class MusicPlay : public Okavel::Component {
    OKAVEL_COMPONENT(MusicPlay, Okavel::Component)
public:
    std::vector<std::shared_ptr<Okavel::AudioClip>> clipNames;
    int indexmax = 0;
    float indexmaxscroll = 1;
    Okavel::Ref<Okavel::AudioSource> audioSource;
    Okavel::Ref<Okavel::Text> musicName;
    Okavel::Ref<Okavel::Slider> slider;
    Okavel::Ref<Okavel::ScrollRect> myScrollRect;
    Okavel::Ref<Okavel::Image> stopimage;
    std::shared_ptr<Okavel::Sprite> stopsprite;
    std::shared_ptr<Okavel::Sprite> playsprite;
    int index = 0;
    bool stop = true;
    int horizontalindex = 0;
    float horizontal = 0;

    void StartAudio(int scrollindex);
    void IndexAdd();
    void IndexSubmit();
    void StopAudio();
    void ChangeAudioTime();

    static void Describe(Okavel::TypeBuilder<MusicPlay>& t);

protected:
    void Start() override;
    void Update() override;

private:
    PlaybackProgress::Controls PlayerControls() const;
};
