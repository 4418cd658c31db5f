#pragma once
// Pages through the how-to-play pictures; the play button appears once the
// last picture has been seen. Each showing starts again at the first picture,
// and a picture may carry a line of text for the grown-up reading along.
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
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
    // One line per picture, in the same order; pictures without one show none.
    std::vector<std::string> captions;
    Okavel::Ref<Okavel::Text> captionText;

    void NextImage();
    void PreviousImage();

    static void Describe(Okavel::TypeBuilder<HTPDialog>& t);

protected:
    void OnEnable() override;

private:
    void ShowCurrent();
};

} // namespace Brightwell::Quorrel::Game
