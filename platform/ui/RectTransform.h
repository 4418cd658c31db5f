#pragma once
// A layout rectangle: a transform whose placement is described relative to the
// parent's rectangle. The anchors mark two points of the parent rectangle (in
// fractions of it); the offsets place this rectangle's lower-left and
// upper-right corners relative to those points; the pivot is the point of this
// rectangle (in fractions of it) that the position, rotation and scale refer to.
//
// The local position stays the source of truth for where the pivot is, so that
// scripts and physics may move a rectangle like any transform; anchored
// position, offsets and size are views computed against the parent rectangle.
// When a rectangle changes size, its child rectangles keep their anchored
// positions (they follow their anchors). A rectangle that moves from one parent
// rectangle to another keeps its size and its local placement, which with
// worldPositionStays is its place on screen; one that had no parent rectangle
// (a fresh copy of a template, a root) keeps its size delta, so stretched
// templates fill their new parent.
//
// Scene files give "anchorMin", "anchorMax", "pivot", "sizeDelta" and
// "anchoredPosition" (or "offsetMin" / "offsetMax"); the z of "localPosition"
// is kept as the depth.
#include "platform/core/Transform.h"

#include <array>

namespace Okavel {

class RectTransform : public Transform {
    OKAVEL_COMPONENT(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // This rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    Vector2 size() const;

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Gives the rectangle this size along one axis; the pivot stays in place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Whether a world point lies on this rectangle (through rotation and scale).
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's rectangle in the parent's space; empty at the origin when the
    // parent is no layout rectangle.
    Rect parentRect() const;

    static void Describe(TypeBuilder<RectTransform>& t);
    void OnAfterLoad(LoadContext& context) override;

protected:
    void OnParentChanged() override;

private:
    // Where the anchored position is measured from, in the parent's space.
    Vector2 AnchorReference() const;
    Vector2 SizeFromDelta(Vector2 delta) const;
    // Runs a change of this rectangle while it and every rectangle below it keep
    // their anchored positions.
    template <class F> void ChangeLayout(F change);
    void RememberSize();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    // Scene-file placement, applied once the file is built.
    Json _fileAnchoredPosition;
    Json _fileOffsetMin;
    Json _fileOffsetMax;
    // The size last laid out, kept across a change of parent.
    Vector2 _lastSize;
    bool _hasLastSize = false;
};

} // namespace Okavel
