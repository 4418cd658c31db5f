#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

void LayoutGroup::Rebuild() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    _children.clear();
    for (auto* child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        if (auto* element = child->GetComponent<LayoutElement>(); element && element->ignoreLayout) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) _children.push_back(rt);
    }
    Rect r = self->rect();
    Rect area{padding.left, padding.top, std::max(0.0f, r.width - padding.left - padding.right),
              std::max(0.0f, r.height - padding.top - padding.bottom)};
    Arrange(area, _children);
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float width, float height, float scale) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta({width, height});
    Vector2 pivot = child->pivot();
    child->SetAnchoredPosition({x + width * scale * pivot.x, -(y + height * scale * (1 - pivot.y))});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(Rect area, const std::vector<RectTransform*>& children,
                                                   bool horizontal) {
    if (children.empty()) return;
    const auto n = static_cast<float>(children.size());
    const float along = horizontal ? area.width : area.height;
    const float across = horizontal ? area.height : area.width;
    const bool controlAlong = horizontal ? childControlWidth : childControlHeight;
    const bool controlAcross = horizontal ? childControlHeight : childControlWidth;
    const bool expandAlong = horizontal ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = horizontal ? childForceExpandHeight : childForceExpandWidth;
    auto sizeOf = [&](RectTransform* c) {
        Rect r = c->rect();
        return horizontal ? Vector2{r.width, r.height} : Vector2{r.height, r.width}; // (along, across)
    };
    float used = spacing * (n - 1);
    for (auto* c : children)
        used += sizeOf(c).x;
    // Free length goes to the children when they may grow, else before the block.
    float share = controlAlong && expandAlong ? (along - spacing * (n - 1)) / n : 0;
    if (share > 0) used = along;
    float alignAlong = horizontal ? AlignX() : AlignY(), alignAcross = horizontal ? AlignY() : AlignX();
    float at = std::max(0.0f, along - used) * alignAlong;
    for (auto* c : children) {
        Vector2 s = sizeOf(c);
        float length = share > 0 ? share : s.x;
        float thickness = controlAcross && (expandAcross || s.y > across) ? across : s.y;
        float offset = (across - thickness) * alignAcross;
        if (horizontal)
            Place(c, area.x + at, area.y + offset, length, thickness);
        else
            Place(c, area.x + offset, area.y + at, thickness, length);
        at += length + spacing;
    }
}

int GridLayoutGroup::Columns(Rect area, int count) const {
    switch (constraint) {
    case Constraint::Flexible:
        return std::max(1, static_cast<int>(std::floor((area.width + spacing.x) / (cellSize.x + spacing.x))));
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
        return (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    }
    return 1;
}

std::pair<int, float> GridLayoutGroup::FittingColumns(Rect area, int count) const {
    int best = 1;
    float bestScale = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float width =
            static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
        if (width <= 0 || height <= 0) continue;
        const float scale = std::min(area.width / width, area.height / height);
        // A layout no larger but with fewer rows left empty wins a tie.
        if (scale > bestScale * 1.001f) {
            best = columns;
            bestScale = scale;
        }
    }
    return {best, std::min(bestScale, std::max(maxCellScale, 0.0f))};
}

void GridLayoutGroup::Arrange(Rect area, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    auto [columns, scale] = scaleToFit ? FittingColumns(area, n) : std::pair{Columns(area, n), 1.0f};
    columns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const Vector2 cell = cellSize * scale, gap = spacing * scale;
    float blockWidth = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x;
    float blockHeight = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y;
    float x0 = area.x + (area.width - blockWidth) * AlignX();
    float y0 = area.y + (area.height - blockHeight) * AlignY();
    for (int i = 0; i < n; ++i) {
        float x = x0 + static_cast<float>(i % columns) * (cell.x + gap.x);
        float y = y0 + static_cast<float>(i / columns) * (cell.y + gap.y);
        RectTransform* child = children[static_cast<size_t>(i)];
        // Only a fitting grid owns its cells' scale; others leave it to animations.
        if (scaleToFit && (child->localScale.x != scale || child->localScale.y != scale))
            child->localScale = {scale, scale, child->localScale.z};
        Place(child, x, y, cellSize.x, cellSize.y, scale);
    }
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
    t.Operation("Rebuild", &LayoutGroup::Rebuild);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
    t.Field("scaleToFit", &GridLayoutGroup::scaleToFit);
    t.Field("maxCellScale", &GridLayoutGroup::maxCellScale);
}

OKAVEL_REGISTER(LayoutGroup)
OKAVEL_REGISTER(HorizontalOrVerticalLayoutGroup)
OKAVEL_REGISTER(HorizontalLayoutGroup)
OKAVEL_REGISTER(VerticalLayoutGroup)
OKAVEL_REGISTER(GridLayoutGroup)

} // namespace Okavel
