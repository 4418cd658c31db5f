/*
 * Number puts the chosen clip on the player, starts it and moves the picture by the offset
 * OffsetFor gives.
 */
#include "app/content/VideoBase.h"

#include "app/content/VideoClipList.h"

OKAVEL_REGISTER(VideoBase)

std::optional<float> VideoBase::OffsetFor(int gamer) {
    switch (gamer) {
    case 2:
    case 3:
    case 7:
        return -160.0f;
    case 4:
        return -240.0f;
    case 5:
    case 8:
        return -100.0f;
    case 9:
        return -60.0f;
    default:
        // Indexes such as 0, 1 and 6 have no offset, so the picture keeps the place the previous
        // video gave it.
        return std::nullopt;
    }
}

void VideoBase::Number(int gamer) {
    auto clip = VideoClipList::At(videoClips, gamer, "VideoBase");
    if (!clip || !aaa) return;
    aaa->clip = std::move(clip);
    aaa->Play();
    auto x = OffsetFor(gamer);
    if (x && videoImage) videoImage->transform()->localPosition = Okavel::Vector3{*x, 0, 0};
}
