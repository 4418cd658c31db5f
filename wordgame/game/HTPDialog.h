#pragma once
// Pages through the how-to-play pictures; the play button appears once the
// last picture has been seen.
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Game {

class HTPDialog : public Okavel::Component {
    OKAVEL_COMPONENT(HTPDialog, Okavel::Component)
public:
    std::vector<std::shared_ptr<Okavel::Sprite>> images;
    Okavel::Ref<Okavel::Image> currentImage;
    Okavel::Ref<Okavel::Button> nextButton;
    Okavel::Ref<Okavel::Button> prerviousButton;
    Okavel::Ref<Okavel::GameObject> playButton;
    int currentImageIndex = 0;

    void NextImage();
    void PreviousImage();

    static void Describe(Okavel::TypeBuilder<HTPDialog>& t);

protected:
    void Start() override;

private:
    void ShowCurrent();
};

} // namespace Brightwell::Quorrel::Game
