#include "wordgame/utility/CommonUtil.h"

#include "wordgame/utility/NumberText.h"
#include "wordgame/utility/TextEncoding.h"

#include "wordgame/game/MissionsManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

#include <cstdlib>
#include <fmt/format.h>

namespace Brightwell::Quorrel::Utility {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

int CommonUtil::StringToInt(std::string_view text) {
    int value = 0;
    return NumberText::ParseInt(Trim(text), value) ? value : 0;
}

float CommonUtil::StringToFloat(std::string_view text) {
    float value = 0;
    return TryStringToFloat(text, value) ? value : 0;
}

bool CommonUtil::TryStringToFloat(std::string_view text, float& value) {
    float parsed = 0;
    if (!NumberText::ParseFloat(Trim(text), parsed)) return false;
    value = parsed;
    return true;
}

int CommonUtil::LevelStarsNumberEnumToIntNumber(StarsNumber stars) {
    const auto value = static_cast<int>(stars);
    return value >= 0 && value <= 3 ? value : -1;
}

CommonUtil::StarsNumber CommonUtil::IntNumberToLevelStarsNumberEnum(int value) {
    return value >= 1 && value <= 3 ? static_cast<StarsNumber>(value) : StarsNumber::ZERO;
}

CommonUtil::StarsNumber CommonUtil::IntNumberToLevelStarsNumberEnum(std::string_view text) {
    if (text == "1") return StarsNumber::ONE;
    if (text == "2") return StarsNumber::TWO;
    if (text == "3") return StarsNumber::THREE;
    return StarsNumber::ZERO;
}

void CommonUtil::SetSize(Okavel::RectTransform* rect, Okavel::Vector2 newSize) {
    if (!rect) return;
    const Okavel::Vector2 oldSize = rect->size();
    const Okavel::Vector2 change = newSize - oldSize;
    const Okavel::Vector2 pivot = rect->pivot();
    rect->SetOffsetMin(rect->offsetMin() - Okavel::Vector2(change.x * pivot.x, change.y * pivot.y));
    rect->SetOffsetMax(rect->offsetMax() +
                       Okavel::Vector2(change.x * (1 - pivot.x), change.y * (1 - pivot.y)));
}

void CommonUtil::SetRectTransformAs(Okavel::RectTransform* rect, const Okavel::RectTransform* target) {
    if (!rect || !target) throw Okavel::ArgumentNullException("SetRectTransformAs needs both rectangles");
    // Anchors first: offsets and positions are measured from them.
    rect->SetAnchorMin(target->anchorMin());
    rect->SetAnchorMax(target->anchorMax());
    rect->SetPosition(target->position());
    rect->SetAnchoredPosition(target->anchoredPosition());
    rect->SetOffsetMin(target->offsetMin());
    rect->SetOffsetMax(target->offsetMax());
}

void CommonUtil::SetStarsRating(StarsNumber stars, Okavel::Image* one, Okavel::Image* two,
                                Okavel::Image* three, const std::shared_ptr<Okavel::Sprite>& starOn,
                                const std::shared_ptr<Okavel::Sprite>& starOff) {
    if (!one || !two || !three) return;
    const int count = LevelStarsNumberEnumToIntNumber(stars);
    Okavel::Image* images[] = {one, two, three};
    for (int i = 0; i < 3; ++i)
        images[i]->sprite = count > i ? starOn : starOff;
}

void CommonUtil::SetStarsRating(StarsNumber stars, Okavel::GameObject* one, Okavel::GameObject* two,
                                Okavel::GameObject* three) {
    if (!one || !two || !three) return;
    const int count = LevelStarsNumberEnumToIntNumber(stars);
    Okavel::GameObject* objects[] = {one, two, three};
    for (int i = 0; i < 3; ++i) {
        if (Okavel::Transform* on = objects[i]->transform()->Find("StarOn"))
            on->gameObject()->SetActive(count > i);
    }
}

Okavel::Color CommonUtil::StringRGBAToColor(std::string_view text) {
    if (text.empty()) return Okavel::Color::Clear();
    float parts[4];
    size_t count = 0;
    std::string_view rest = text;
    for (;;) {
        const size_t comma = rest.find(',');
        const std::string_view part = Trim(rest.substr(0, comma));
        if (count == 4 || !NumberText::IsDecimal(part)) {
            Okavel::Log::Error(fmt::format("Input string was not in a correct format: '{}'", text));
            return Okavel::Color::Clear();
        }
        parts[count++] = std::strtof(std::string(part).c_str(), nullptr);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (count != 4) {
        Okavel::Log::Error(
            fmt::format("Index was outside the bounds of the array: '{}' has {} of 4 numbers", text, count));
        return Okavel::Color::Clear();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::string CommonUtil::IntToString(int value) {
    std::string text = std::to_string(value);
    if (value >= 0 && value <= 9) text.insert(text.begin(), '0');
    return text;
}

void CommonUtil::EnableChildern(Okavel::Transform* t) {
    if (!t) return;
    for (Okavel::GameObject* child : t->gameObject()->children())
        child->SetActive(true);
}

void CommonUtil::DisableChildern(Okavel::Transform* t) {
    if (!t) return;
    for (Okavel::GameObject* child : t->gameObject()->children())
        child->SetActive(false);
}

std::vector<Okavel::GameObject*> CommonUtil::FindObjectsOfTag(const std::string& tag) {
    std::vector<Okavel::GameObject*> found = Okavel::GameObject::FindGameObjectsWithTag(tag);
    std::stable_sort(
        found.begin(), found.end(),
        [](const Okavel::GameObject* a, const Okavel::GameObject* b) { return a->name < b->name; });
    return found;
}

Okavel::GameObject* CommonUtil::FindChildByTag(Okavel::Transform* parent, const std::string& tag) {
    if (!parent) return nullptr;
    for (Okavel::GameObject* child : parent->gameObject()->children()) {
        if (child->CompareTag(tag)) return child;
    }
    return nullptr;
}

Okavel::Color CommonUtil::GetRandomColor() {
    std::uniform_int_distribution<int> component(0, 254);
    auto& random = Random();
    const float r = component(random) / 255.0f;
    const float g = component(random) / 255.0f;
    const float b = component(random) / 255.0f;
    return {r, g, b, 1};
}

std::string CommonUtil::ReverseString(std::string_view s) {
    return TextEncoding::ReverseCodePoints(s);
}

Okavel::GameObject* CommonUtil::PlayOneShotClipAt(const std::shared_ptr<Okavel::AudioClip>& clip,
                                                  Okavel::Vector3 position, float volume) {
    if (!clip || volume == 0) return nullptr;
    Okavel::GameObject* player = Okavel::GameObject::Create("one shot audio");
    player->transform()->SetPosition(position);
    auto* source = player->AddComponent<Okavel::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->Play();
    Okavel::Destroy(player, clip->length());
    return player;
}

std::vector<Okavel::GameObject*> CommonUtil::CreateTargets(Okavel::Transform* parent,
                                                           const Okavel::GameObject* target,
                                                           const std::string& outline) {
    std::vector<Okavel::GameObject*> targets;
    if (!parent) return targets;
    for (Okavel::GameObject* child : parent->gameObject()->children())
        Okavel::Destroy(child);
    auto* missions = Game::MissionsManager::instance;
    const auto* level = missions ? missions->GetSelectedLevel() : nullptr;
    if (!level) return targets;
    std::vector<const Okavel::Sprite*> pictures;
    for (const auto& word : level->words) {
        if (std::find(pictures.begin(), pictures.end(), word.picture.get()) != pictures.end()) continue;
        pictures.push_back(word.picture.get());
        if (Okavel::GameObject* made = CreateTargetUI(target, word.picture, parent, outline))
            targets.push_back(made);
    }
    return targets;
}

Okavel::GameObject* CommonUtil::CreateTargetUI(const Okavel::GameObject* target,
                                               const std::shared_ptr<Okavel::Sprite>& sprite,
                                               Okavel::Transform* parent, const std::string& outline) {
    if (!target || !parent) return nullptr;
    Okavel::GameObject* copy = Okavel::Instantiate(target, parent->gameObject());
    copy->transform()->localPosition = {0, 0, 0};
    copy->transform()->localScale = Okavel::Vector3::One();
    if (auto* image = copy->GetComponent<Okavel::Image>()) {
        image->sprite = sprite;
        image->material = outline;
    }
    if (Okavel::Transform* value = copy->transform()->Find("Value")) {
        if (auto* image = value->gameObject()->GetComponent<Okavel::Image>()) image->sprite = sprite;
    }
    return copy;
}

std::mt19937& CommonUtil::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

} // namespace Brightwell::Quorrel::Utility
