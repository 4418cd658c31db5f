#pragma once
// The level-complete panel: title, the stars earned (markers and a bar that
// slides up to them), this attempt's tries and the best so far.
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Brightwell::Quorrel::Game {

class WinDialog : public Okavel::Component {
    OKAVEL_COMPONENT(WinDialog, Okavel::Component)
public:
    static inline WinDialog* instance = nullptr;

    Okavel::Ref<Okavel::Animator> WinDialogAnimator;
    Okavel::Ref<Okavel::Text> levelTitle;
    // The bar that fills to the stars earned.
    Okavel::Ref<Okavel::Image> starsSlide;
    float starsSlideSpeed = 1;
    bool visible = false;
    int starsNumber = 0;
    // Star markers, each with a child "StarOn".
    std::vector<Okavel::Ref<Okavel::GameObject>> stars;
    Okavel::Ref<Okavel::Text> triesText;
    Okavel::Ref<Okavel::Text> bestTriesText;

    void SetLevelTitle(const std::string& text);
    void SetTriesText(int n);
    void SetBestTriesText(int n);
    void SetStars(int stars);
    void Show();
    void Hide();

    static void Describe(Okavel::TypeBuilder<WinDialog>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Okavel::Routine FillStars(float value);
};

} // namespace Brightwell::Quorrel::Game
