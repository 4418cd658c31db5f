#pragma once
// Stateless helpers shared across the word game: conversions between stored
// texts, numbers and star values, star display, layout copying and sizing,
// one-shot sounds, object lookups by tag, and the word-picture targets of the
// selected level.
#include "wordgame/utility/LevelData.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <memory>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Brightwell::Quorrel::Utility {

class CommonUtil {
public:
    using StarsNumber = LevelData::StarsNumber;

    static int TrueFalseBoolToZeroOne(bool value) { return value ? 1 : 0; }
    static bool ZeroOneToTrueFalseBool(int value) { return value == 1; }
    // Only exactly "0" is false: stores hold "0"/"1", and damaged text reads as true.
    static bool ZeroOneToTrueFalseBool(std::string_view text) { return text != "0"; }
    static int StringToInt(std::string_view text);
    // Decimal or "Infinity"/"-Infinity"/"NaN"; 0 when the text is none of these.
    static float StringToFloat(std::string_view text);
    // As StringToFloat, but false (value unchanged) when the text is not a number.
    static bool TryStringToFloat(std::string_view text, float& value);
    static int LevelStarsNumberEnumToIntNumber(StarsNumber stars);
    static StarsNumber IntNumberToLevelStarsNumberEnum(int value);
    static StarsNumber IntNumberToLevelStarsNumberEnum(std::string_view text);

    // Resizes around the pivot: the lower offsets take the pivot's share of the
    // change, the upper offsets the rest.
    static void SetSize(Okavel::RectTransform* rect, Okavel::Vector2 newSize);
    // Both must be present (Okavel::ArgumentNullException otherwise).
    static void SetRectTransformAs(Okavel::RectTransform* rect, const Okavel::RectTransform* target);

    // Sprite images: on for the stars earned, off for the rest.
    static void SetStarsRating(StarsNumber stars, Okavel::Image* one, Okavel::Image* two,
                               Okavel::Image* three, const std::shared_ptr<Okavel::Sprite>& starOn,
                               const std::shared_ptr<Okavel::Sprite>& starOff);
    // Shows the child "StarOn" of each star object for the stars earned.
    static void SetStarsRating(StarsNumber stars, Okavel::GameObject* one, Okavel::GameObject* two,
                               Okavel::GameObject* three);

    // "r,g,b,a" in decimal; transparent for the empty text or (logged) bad text.
    static Okavel::Color StringRGBAToColor(std::string_view text);
    static std::string IntToString(int value);
    static void EnableChildern(Okavel::Transform* t);
    static void DisableChildern(Okavel::Transform* t);
    static std::vector<Okavel::GameObject*> FindObjectsOfTag(const std::string& tag);
    static Okavel::GameObject* FindChildByTag(Okavel::Transform* parent, const std::string& tag);
    static Okavel::Color GetRandomColor();
    static std::string ReverseString(std::string_view s);

    // A temporary "one shot audio" object at the position plays the clip once
    // and is destroyed after the clip's length. Returns it, or null.
    static Okavel::GameObject* PlayOneShotClipAt(const std::shared_ptr<Okavel::AudioClip>& clip,
                                                 Okavel::Vector3 position, float volume);

    // One target per distinct picture of the selected level's words, in order
    // of first use, built under parent after its old children are destroyed.
    static std::vector<Okavel::GameObject*>
    CreateTargets(Okavel::Transform* parent, const Okavel::GameObject* target, const std::string& outline);
    // A copy of the template under parent at local position zero and scale one,
    // its image and its child "Value"'s image showing the sprite; the copy's
    // image is drawn with the outline material. Null without template or parent.
    static Okavel::GameObject* CreateTargetUI(const Okavel::GameObject* target,
                                              const std::shared_ptr<Okavel::Sprite>& sprite,
                                              Okavel::Transform* parent, const std::string& outline);

    // Draws every element out at random into a scratch list and puts them back,
    // the given number of times. The shuffle's own generator is seeded from the
    // shared one, so a game seeded with SeedRandom deals the same grid again.
    template <typename T> static void Shuffle(std::vector<T>& list, int numberOfTimesToShuffle = 1) {
        std::mt19937 random{Random()()};
        std::vector<T> scratch;
        scratch.reserve(list.size());
        for (int pass = 0; pass < numberOfTimesToShuffle; ++pass) {
            while (!list.empty()) {
                std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
                const size_t index = pick(random);
                scratch.push_back(std::move(list[index]));
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            }
            list.insert(list.end(), std::make_move_iterator(scratch.begin()),
                        std::make_move_iterator(scratch.end()));
            scratch.clear();
        }
    }

    // The game's shared random generator (filler letters, shuffles, colours).
    static std::mt19937& Random();
    // Fixes the shared generator's seed, for a reproducible level.
    static void SeedRandom(unsigned seed) { Random().seed(seed); }
};

} // namespace Brightwell::Quorrel::Utility
