/*
 * Opening and closing, for one panel or a list, both come down to setting a panel's local scale;
 * the panel's active state is not touched.
 */
#include "app/content/Main_Big_Scroll.h"

OKAVEL_REGISTER(Main_Big_Scroll)

namespace {
constexpr float openScale = 0.95f;
} // namespace

// A null panel is skipped, so a list with empty slots still handles the rest. Depth scale is 0 in
// both states.
void Main_Big_Scroll::Scale(Okavel::GameObject* panel, float size) {
    if (panel) panel->transform()->localScale = Okavel::Vector3{size, size, 0};
}

void Main_Big_Scroll::ScaleOpen(Okavel::Ref<Okavel::GameObject> bigscroll) {
    Scale(bigscroll.Get(), openScale);
}

void Main_Big_Scroll::ScaleOpen(const std::vector<Okavel::Ref<Okavel::GameObject>>& list) {
    for (auto& panel : list)
        Scale(panel.Get(), openScale);
}

void Main_Big_Scroll::ScaleClose(Okavel::Ref<Okavel::GameObject> bigscroll) {
    Scale(bigscroll.Get(), 0);
}

void Main_Big_Scroll::ScaleClose(const std::vector<Okavel::Ref<Okavel::GameObject>>& list) {
    for (auto& panel : list)
        Scale(panel.Get(), 0);
}
