#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Okavel {

namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}
} // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

float Transform::worldRotationZ() const {
    float z = localEulerAngles.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localEulerAngles.z;
    return z;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 p = local;
    for (const Transform* t = this; t; t = t->parent()) {
        p = Rotate({p.x * t->localScale.x, p.y * t->localScale.y}, t->localEulerAngles.z);
        p = p + t->localPosition.xy();
    }
    return p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent()) chain.push_back(t);
    Vector2 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        p = Rotate(p - t->localPosition.xy(), -t->localEulerAngles.z);
        p = {t->localScale.x == 0 ? 0 : p.x / t->localScale.x, t->localScale.y == 0 ? 0 : p.y / t->localScale.y};
    }
    return p;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition;
    Vector2 xy = p->TransformPoint(localPosition.xy());
    return {xy.x, xy.y, p->position().z + localPosition.z};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vector2 xy = p->InverseTransformPoint(world.xy());
    localPosition = {xy.x, xy.y, world.z - p->position().z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    for (GameObject* a = target; a; a = a->parent())
        if (a == self) return; // a cycle would lose both subtrees
    Vector3 worldPos = position();
    float worldRot = worldRotationZ();
    Vector3 worldScale = lossyScale();
    if (GameObject* old = self->_parent) std::erase(old->_children, self);
    self->_parent = target;
    if (target) target->_children.push_back(self);
    if (worldPositionStays) {
        SetPosition(worldPos);
        float parentRot = newParent ? newParent->worldRotationZ() : 0;
        localEulerAngles.z = worldRot - parentRot;
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        localScale = {ps.x == 0 ? 0 : worldScale.x / ps.x, ps.y == 0 ? 0 : worldScale.y / ps.y,
                      ps.z == 0 ? 0 : worldScale.z / ps.z};
    }
    bool was = self->_activeInHierarchy;
    self->UpdateActiveInHierarchy();
    if (self->_inScene && was != self->_activeInHierarchy) {
        if (self->_activeInHierarchy) self->engine().ActivateSubtree(self);
        else self->engine().DeactivateSubtree(self);
    }
    OnParentChanged();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& c = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* child : t->gameObject()->children())
            if (child->name == part && !child->IsDestroying()) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    GameObject* p = gameObject()->parent();
    if (!p) return 0;
    auto& c = p->children();
    return static_cast<int>(std::find(c.begin(), c.end(), gameObject()) - c.begin());
}

void Transform::SetAsLastSibling() {
    GameObject* p = gameObject()->parent();
    if (!p) return;
    std::erase(p->_children, gameObject());
    p->_children.push_back(gameObject());
}

void Transform::SetAsFirstSibling() {
    GameObject* p = gameObject()->parent();
    if (!p) return;
    std::erase(p->_children, gameObject());
    p->_children.insert(p->_children.begin(), gameObject());
}

void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Field("localPosition", &Transform::localPosition);
    t.Field("localEulerAngles", &Transform::localEulerAngles);
    t.Field("localScale", &Transform::localScale);
}

OKAVEL_REGISTER(Transform)

} // namespace Okavel
