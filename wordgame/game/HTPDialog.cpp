/*
 * Steps an index through a list of pictures and redraws picture, caption and buttons from it.
 * Enabling the object sets the index back to 0, and the two paging operations move it within the
 * list before calling ShowCurrent.
 */
#include "wordgame/game/HTPDialog.h"

#include "platform/core/GameObject.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(HTPDialog)

void HTPDialog::Describe(Okavel::TypeBuilder<HTPDialog>& t) {
    t.Field("images", &HTPDialog::images);
    t.Field("currentImage", &HTPDialog::currentImage);
    t.Field("nextButton", &HTPDialog::nextButton);
    t.Field("prerviousButton", &HTPDialog::prerviousButton);
    t.Field("playButton", &HTPDialog::playButton);
    t.Field("captions", &HTPDialog::captions);
    t.Field("captionText", &HTPDialog::captionText);
    t.Operation("NextImage", &HTPDialog::NextImage);
    t.Operation("PreviousImage", &HTPDialog::PreviousImage);
}

void HTPDialog::OnEnable() {
    currentImageIndex = 0;
    ShowCurrent();
}

void HTPDialog::NextImage() {
    if (currentImageIndex + 1 >= static_cast<int>(images.size())) return;
    ++currentImageIndex;
    ShowCurrent();
}

void HTPDialog::PreviousImage() {
    if (currentImageIndex <= 0) return;
    --currentImageIndex;
    ShowCurrent();
}

void HTPDialog::ShowCurrent() {
    const int count = static_cast<int>(images.size());
    if (currentImage && currentImageIndex < count)
        currentImage->sprite = images[static_cast<size_t>(currentImageIndex)];
    // The caption is emptied when the list is shorter than the pictures; otherwise the line of the
    // previous picture would remain.
    if (captionText)
        captionText->text = currentImageIndex < static_cast<int>(captions.size())
                                ? captions[static_cast<size_t>(currentImageIndex)]
                                : std::string();
    // With three pictures this holds at index 2. With none, count - 1 is -1 and index 0 already
    // counts as last, so the play button shows at once.
    const bool last = currentImageIndex >= count - 1;
    if (prerviousButton) prerviousButton->interactable = currentImageIndex > 0;
    if (nextButton) nextButton->interactable = !last;
    // The button is only ever switched on here, so paging back from the last picture doesn't hide
    // it.
    if (last && playButton) playButton->SetActive(true);
}

} // namespace Brightwell::Quorrel::Game
