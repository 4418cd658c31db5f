/*
 * Moves the content of a ScrollRect by its vertical anchored position, a little each frame, and
 * wraps around at the ends of `scrollRange`. Start puts the content at the range's x; Update then
 * moves it unless scrolling is off, a pointer is down or there is no content.
 */
#include "wordgame/game/AutoScrollRect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(AutoScrollRect)

void AutoScrollRect::Describe(Okavel::TypeBuilder<AutoScrollRect>& t) {
    t.Field("scrollRect", &AutoScrollRect::scrollRect);
    t.Field("autoScrollSpeed", &AutoScrollRect::autoScrollSpeed);
    t.Field("isRunning", &AutoScrollRect::isRunning);
    t.Field("scrollRange", &AutoScrollRect::scrollRange);
}

void AutoScrollRect::Awake() {
    if (!scrollRect) scrollRect = GetComponent<Okavel::ScrollRect>();
}

void AutoScrollRect::Start() {
    Okavel::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (content) content->SetAnchoredPosition({content->anchoredPosition().x, scrollRange.x});
}

void AutoScrollRect::Update() {
    Okavel::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!isRunning || isPointerDown || !content) return;
    float y = content->anchoredPosition().y + autoScrollSpeed * Okavel::Time::smoothDeltaTime();
    // Both directions wrap: with a range of 0 to 800, a positive speed jumps from 800 to 0, a
    // negative one from 0 to 800.
    if (y >= scrollRange.y)
        y = scrollRange.x;
    else if (y <= scrollRange.x)
        y = scrollRange.y;
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

} // namespace Brightwell::Quorrel::Game
