#include "platform/ui/AnimationClip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

const AnimationClip::Key* AnimationClip::Curve::KeyAt(float t) const {
    if (keys.empty()) return nullptr;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return next == keys.begin() ? &keys.front() : &*(next - 1);
}

std::array<float, 4> AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    if (span <= 0) return next->value;
    float k = Easing::Apply(next->ease, (t - prev->time) / span);
    std::array<float, 4> v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = prev->value[i] + (next->value[i] - prev->value[i]) * k;
    return v;
}

namespace {
bool ApplyBuiltIn(GameObject* o, const std::string& property, float v) {
    Transform* t = o->transform();
    if (property == "scale") {
        t->localScale.x = v;
        t->localScale.y = v;
    } else if (property == "scaleX") {
        t->localScale.x = v;
    } else if (property == "scaleY") {
        t->localScale.y = v;
    } else if (property == "rotation") {
        t->localEulerAngles.z = v;
    } else if (property == "alpha") {
        if (auto* g = o->GetComponent<CanvasGroup>())
            g->alpha = v;
        else if (auto* gr = o->GetComponent<Graphic>())
            gr->color.a = v;
        else if (auto* s = o->GetComponent<SpriteRenderer>())
            s->color.a = v;
    } else if (property == "fillAmount") {
        if (auto* i = o->GetComponent<Image>()) i->fillAmount = v;
    } else if (property == "x" || property == "y") {
        auto* rt = dynamic_cast<RectTransform*>(t);
        Vector2 p = rt ? rt->anchoredPosition() : t->localPosition.xy();
        (property == "x" ? p.x : p.y) = v;
        if (rt)
            rt->SetAnchoredPosition(p);
        else
            t->localPosition = {p.x, p.y, t->localPosition.z};
    } else {
        return false;
    }
    return true;
}

// Through the reflection, as a scene file would set it.
void ApplyField(GameObject* o, const std::string& component, const std::string& property, const Json& value) {
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::Find(component);
    for (auto& c : o->components()) {
        if (c->IsDestroying() || (wanted && !c->GetType()->IsA(*wanted))) continue;
        for (const TypeInfo* t = c->GetType(); t; t = t->base)
            if (const FieldInfo* f = t->FindField(property)) {
                LoadContext context;
                context.file = "animation of " + o->name;
                context.entry = property;
                f->load(*c, value, context);
                return;
            }
    }
}

void Apply(GameObject* o, const AnimationClip::Curve& c, float time) {
    switch (c.kind) {
    case AnimationClip::Kind::Sprite: {
        const AnimationClip::Key* k = c.KeyAt(time);
        if (!k) return;
        if (auto* i = o->GetComponent<Image>())
            i->sprite = k->sprite;
        else if (auto* s = o->GetComponent<SpriteRenderer>())
            s->sprite = k->sprite;
        return;
    }
    case AnimationClip::Kind::Color: {
        auto v = c.Evaluate(time);
        Color color{v[0], v[1], v[2], v[3]};
        if (!c.component.empty())
            ApplyField(o, c.component, c.property, Json::array({v[0], v[1], v[2], v[3]}));
        else if (auto* g = o->GetComponent<Graphic>())
            g->color = color;
        else if (auto* s = o->GetComponent<SpriteRenderer>())
            s->color = color;
        return;
    }
    case AnimationClip::Kind::Number: {
        float v = c.Evaluate(time)[0];
        if (!c.component.empty() || !ApplyBuiltIn(o, c.property, v))
            ApplyField(o, c.component, c.property, v);
        return;
    }
    }
}

GameObject* Below(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}
} // namespace

void AnimationClip::SampleAt(GameObject* root, float time, Vector2 origin) const {
    if (!root) return;
    float t = time;
    if (length > 0) t = loop ? std::fmod(std::max(0.0f, time), length) : std::clamp(time, 0.0f, length);
    for (auto& c : curves) {
        GameObject* target = Below(root, c.path);
        if (!target) continue;
        if (c.path.empty() && c.component.empty() && (c.property == "x" || c.property == "y")) {
            const float offset = c.property == "x" ? origin.x : origin.y;
            ApplyBuiltIn(target, c.property, offset + c.Evaluate(t)[0]);
            continue;
        }
        Apply(target, c, t);
    }
}

bool AnimationClip::MovesRoot() const {
    return std::any_of(curves.begin(), curves.end(), [](const Curve& c) {
        return c.path.empty() && c.component.empty() && (c.property == "x" || c.property == "y");
    });
}

void AnimationClip::RunEvent(GameObject* root, const Event& e) {
    if (!root || e.operation.empty()) return;
    GameObject* target = Below(root, e.path);
    if (!target) {
        Log::Warning("Animation event '" + e.name + "': no object '" + e.path + "' below " + root->name);
        return;
    }
    if (e.operation == "SetActive" && e.argument.is_boolean()) {
        target->SetActive(e.argument.get<bool>());
        return;
    }
    CallOperation(target, e.operation, e.argument.is_null() ? nullptr : &e.argument);
}

namespace {
bool ReadKey(const Json& k, AnimationClip::Kind kind, Ease ease, AnimationClip::Key& key,
             LoadContext& context) {
    Json time, value, easeName;
    if (k.is_array() && (k.size() == 2 || k.size() == 3)) {
        time = k[0];
        value = k[1];
        if (k.size() == 3) easeName = k[2];
    } else if (k.is_object()) {
        time = k.value("time", Json());
        value = k.value("value", Json());
        easeName = k.value("ease", Json());
    }
    if (!time.is_number()) return false;
    key.time = time.get<float>();
    key.ease = ease;
    if (easeName.is_string() && !Easing::FromName(easeName.get<std::string>(), key.ease))
        context.Error("unknown ease \"" + easeName.get<std::string>() + "\"");
    switch (kind) {
    case AnimationClip::Kind::Number:
        if (!value.is_number()) return false;
        key.value[0] = value.get<float>();
        return true;
    case AnimationClip::Kind::Color: {
        Color c;
        size_t errors = context.errors.size();
        FieldCodec<Color>::Load(value, c, context);
        key.value = {c.r, c.g, c.b, c.a};
        return context.errors.size() == errors;
    }
    case AnimationClip::Kind::Sprite:
        key.ease = Ease::Constant;
        if (value.is_null()) return true; // no sprite from here on
        if (!value.is_string()) return false;
        key.sprite = Resources::Load<Sprite>(value.get<std::string>());
        if (!key.sprite) context.Error("no sprite \"" + value.get<std::string>() + "\"");
        return true;
    }
    return false;
}

bool ReadCurve(const Json& cj, AnimationClip::Curve& c, LoadContext& context) {
    if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string()) {
        context.Error("a curve needs a \"property\"");
        return false;
    }
    c.property = cj["property"].get<std::string>();
    c.path = cj.value("path", std::string());
    c.component = cj.value("component", std::string());
    if (c.property == "sprite") c.kind = AnimationClip::Kind::Sprite;
    if (c.property == "color" || c.property.ends_with("Color")) c.kind = AnimationClip::Kind::Color;
    Ease ease = Ease::Linear;
    if (auto e = cj.find("ease");
        e != cj.end() && e->is_string() && !Easing::FromName(e->get<std::string>(), ease))
        context.Error("unknown ease \"" + e->get<std::string>() + "\"");
    for (auto& k : cj.value("keys", Json::array())) {
        AnimationClip::Key key;
        if (ReadKey(k, c.kind, ease, key, context))
            c.keys.push_back(std::move(key));
        else
            context.Error("a key of \"" + c.property + "\" is [time, value]");
    }
    std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}
} // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadFromFile(const std::filesystem::path& file) {
    auto document = SceneFile::Read(file);
    if (!document) return nullptr;
    auto it = document->find("clip");
    if (it == document->end() || !it->is_object()) return nullptr;
    const Json& j = *it;
    LoadContext context;
    context.file = file.string();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", file.stem().string());
    clip->loop = j.value("loop", false);
    if (auto curves = j.find("curves"); curves != j.end() && curves->is_array()) {
        for (auto& cj : *curves) {
            Curve c;
            if (!ReadCurve(cj, c, context)) continue;
            if (!c.keys.empty()) clip->length = std::max(clip->length, c.keys.back().time);
            clip->curves.push_back(std::move(c));
        }
    }
    if (auto events = j.find("events"); events != j.end() && events->is_array()) {
        for (auto& ej : *events) {
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number()) {
                context.Error("an event needs a \"time\"");
                continue;
            }
            Event e;
            e.time = ej["time"].get<float>();
            e.name = ej.value("name", std::string());
            e.path = ej.value("path", std::string());
            e.operation = ej.value("operation", std::string());
            e.argument = ej.value("argument", Json());
            clip->events.push_back(std::move(e));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    if (auto l = j.find("length"); l != j.end() && l->is_number()) clip->length = l->get<float>();
    return clip;
}

namespace {
[[maybe_unused]] const bool clipLoader = [] {
    Resources::RegisterLoader<AnimationClip>({".json"}, &AnimationClip::LoadFromFile);
    return true;
}();
} // namespace

} // namespace Okavel
