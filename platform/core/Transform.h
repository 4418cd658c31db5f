#pragma once
// Position, rotation (degrees about z; x and y kept for completeness) and scale
// relative to the parent. Layout rectangles derive from this.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace Okavel {

class Transform : public Component {
    OKAVEL_COMPONENT(Transform, Component)
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::One();

    Transform* parent() const;
    // World values, through the parent chain (2D: rotation about z only).
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    // Re-parenting keeps the world placement unless told otherwise.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int GetSiblingIndex() const;

    static void Describe(TypeBuilder<Transform>& t);

protected:
    // Layout rectangles recompute their placement when the parent changes.
    virtual void OnParentChanged() {}
    friend class GameObject;
};

} // namespace Okavel
