#include "platform/ui/AnimationClip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Okavel {

float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, auto& k) { return v < k.first; });
    auto prev = next - 1;
    float span = next->first - prev->first;
    if (span <= 0) return next->second;
    return prev->second + (next->second - prev->second) * (t - prev->first) / span;
}

namespace {
void Apply(GameObject* o, const std::string& property, float v) {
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
    }
}
} // namespace

void AnimationClip::SampleAt(GameObject* root, float time) const {
    if (!root) return;
    float t = time;
    if (length > 0) t = loop ? std::fmod(std::max(0.0f, time), length) : std::clamp(time, 0.0f, length);
    for (auto& c : curves) {
        GameObject* target = root;
        if (!c.path.empty()) {
            Transform* found = root->transform()->Find(c.path);
            if (!found) continue;
            target = found->gameObject();
        }
        Apply(target, c.property, c.Evaluate(t));
    }
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFromFile(const std::filesystem::path& file) {
    auto document = SceneFile::Read(file);
    if (!document) return nullptr;
    auto it = document->find("clip");
    if (it == document->end() || !it->is_object()) return nullptr;
    const Json& j = *it;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", file.stem().string());
    clip->loop = j.value("loop", false);
    if (auto curves = j.find("curves"); curves != j.end() && curves->is_array()) {
        for (auto& cj : *curves) {
            if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string()) {
                Log::Error(file.string() + ": a curve needs a \"property\"");
                continue;
            }
            Curve c;
            c.property = cj["property"].get<std::string>();
            c.path = cj.value("path", std::string());
            for (auto& k : cj.value("keys", Json::array()))
                if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                    c.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
            std::sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
            if (!c.keys.empty()) clip->length = std::max(clip->length, c.keys.back().first);
            clip->curves.push_back(std::move(c));
        }
    }
    if (auto l = j.find("length"); l != j.end() && l->is_number()) clip->length = l->get<float>();
    return clip;
}

void ClipPlayback::Start(std::shared_ptr<AnimationClip> c) {
    clip = std::move(c);
    time = 0;
    playing = clip != nullptr;
}

void ClipPlayback::Advance(GameObject* root, float deltaTime) {
    if (!playing || !clip) return;
    time += deltaTime;
    clip->SampleAt(root, time);
    if (!clip->loop && time >= clip->length) playing = false;
}

namespace {
[[maybe_unused]] const bool clipLoader = [] {
    Resources::RegisterLoader<AnimationClip>({".json"}, &AnimationClip::LoadFromFile);
    return true;
}();
} // namespace

} // namespace Okavel
