#pragma once
// Stateless helpers shared across the word game: conversions between stored
// texts, numbers and star values, star display, object lookups by tag.
//
// The layout, image and sound helpers (SetSize, SetRectTransformAs, the sprite
// form of SetStarsRating, PlayOneShotClipAt, CreateTargets, CreateTargetUI)
// need the platform's layout rectangles, images and audio sources and join
// this class with the game screen.
#include "wordgame/utility/LevelData.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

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
    static int LevelStarsNumberEnumToIntNumber(StarsNumber stars);
    static StarsNumber IntNumberToLevelStarsNumberEnum(int value);
    static StarsNumber IntNumberToLevelStarsNumberEnum(std::string_view text);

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

    template <typename T> static void Shuffle(std::vector<T>& list) {
        std::shuffle(list.begin(), list.end(), Random());
    }

private:
    static std::mt19937& Random();
};

} // namespace Brightwell::Quorrel::Utility
