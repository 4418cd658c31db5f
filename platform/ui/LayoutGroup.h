#pragma once
// Places the active children of a layout rectangle, so that a scene lists its
// cards or buttons and need not position each: in a row, a column or a grid,
// inside the padding, apart by the spacing, the block placed by the child
// alignment. Row and column groups may size the children to fill the other
// direction (childControlHeight / childControlWidth) and share the free
// length among them (childForceExpand...). Children keep their pivots; the
// group sets their anchors to its upper-left corner; a child with a
// LayoutElement that ignores layout keeps its own place. Layout runs as the
// object starts and every frame after the scripts' updates, so a resized
// window is laid out again.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <vector>

namespace Okavel {

// Scene files write [left, right, top, bottom].
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

template <> struct FieldCodec<RectOffset> : PlainCodec<RectOffset> {
    static void Load(const Json& j, RectOffset& v, LoadContext& c) {
        if (!j.is_array() || j.size() != 4 ||
            !std::all_of(j.begin(), j.end(), [](auto& x) { return x.is_number(); }))
            return c.Error("expected padding [left, right, top, bottom]");
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
};

class LayoutGroup : public Component {
    OKAVEL_COMPONENT(LayoutGroup, Component)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void Rebuild();

    static void Describe(TypeBuilder<LayoutGroup>& t);

protected:
    void Start() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }
    virtual void Arrange(Rect area, const std::vector<RectTransform*>& children) = 0;
    // The share (0, 0.5, 1) of free room left before the block, across and down.
    float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) / 2; }
    float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) / 2; }
    // x and y measured from the group's upper-left corner, y downwards; a child
    // drawn at a scale takes width and height times the scale on the screen.
    static void Place(RectTransform* child, float x, float y, float width, float height, float scale = 1);

private:
    std::vector<RectTransform*> _children;
};

// A row (horizontal) or column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    OKAVEL_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    void ArrangeAlong(Rect area, const std::vector<RectTransform*>& children, bool horizontal);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    OKAVEL_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>&) {}

protected:
    void Arrange(Rect area, const std::vector<RectTransform*>& children) override {
        ArrangeAlong(area, children, true);
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    OKAVEL_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>&) {}

protected:
    void Arrange(Rect area, const std::vector<RectTransform*>& children) override {
        ArrangeAlong(area, children, false);
    }
};

// Cells of one size, filled row by row from the upper left. With scaleToFit
// the grid reflows to the shape of its rectangle: it takes the number of
// columns that shows the cells largest (two columns of four rows on a tall
// screen, four of two on a wide one) and scales each cell, contents and all,
// to fill the rectangle, up to maxCellScale; the cell size and spacing are
// then the proportions, not the size.
class GridLayoutGroup : public LayoutGroup {
    OKAVEL_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool scaleToFit = false;
    float maxCellScale = 1;

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

protected:
    void Arrange(Rect area, const std::vector<RectTransform*>& children) override;

private:
    int Columns(Rect area, int count) const;
    // The columns and the cell scale that fill the area best.
    std::pair<int, float> FittingColumns(Rect area, int count) const;
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(Okavel::GridLayoutGroup::Constraint,
                  {"Flexible", Okavel::GridLayoutGroup::Constraint::Flexible},
                  {"FixedColumnCount", Okavel::GridLayoutGroup::Constraint::FixedColumnCount},
                  {"FixedRowCount", Okavel::GridLayoutGroup::Constraint::FixedRowCount})
