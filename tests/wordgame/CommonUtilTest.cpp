#include "WordgameFixture.h"

#include "wordgame/utility/Colors.h"
#include "wordgame/utility/CommonUtil.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Errors.h"

namespace Brightwell::Quorrel::Testing {
namespace {

using Stars = LevelData::StarsNumber;
using Utility::CommonUtil;

TEST(CommonUtil, ConversionsOfStoredTexts) {
    EXPECT_TRUE(CommonUtil::ZeroOneToTrueFalseBool("false"));
    EXPECT_TRUE(CommonUtil::ZeroOneToTrueFalseBool(""));
    EXPECT_FALSE(CommonUtil::ZeroOneToTrueFalseBool("0"));
    EXPECT_TRUE(CommonUtil::ZeroOneToTrueFalseBool(1));
    EXPECT_FALSE(CommonUtil::ZeroOneToTrueFalseBool(2));
    EXPECT_EQ(CommonUtil::TrueFalseBoolToZeroOne(true), 1);
    const std::pair<const char*, int> ints[] = {{"12", 12}, {" -3 ", -3},      {"+4", 4},  {"x", 0},
                                                {"", 0},    {"2147483648", 0}, {"1.5", 0}, {"+-3", 0},
                                                {"-+3", 0}, {"++3", 0}};
    for (auto [text, value] : ints)
        EXPECT_EQ(CommonUtil::StringToInt(text), value) << text;
    EXPECT_EQ(CommonUtil::StringToFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CommonUtil::StringToFloat("2.5"), 2.5f);
    EXPECT_EQ(CommonUtil::StringToFloat("0x10"), 0);
    EXPECT_EQ(CommonUtil::StringToFloat("inf"), 0);
}

TEST(CommonUtil, StarValues) {
    EXPECT_EQ(CommonUtil::IntNumberToLevelStarsNumberEnum("4"), Stars::ZERO);
    EXPECT_EQ(CommonUtil::IntNumberToLevelStarsNumberEnum(""), Stars::ZERO);
    EXPECT_EQ(CommonUtil::IntNumberToLevelStarsNumberEnum("3"), Stars::THREE);
    EXPECT_EQ(CommonUtil::IntNumberToLevelStarsNumberEnum(2), Stars::TWO);
    EXPECT_EQ(CommonUtil::IntNumberToLevelStarsNumberEnum(-1), Stars::ZERO);
    EXPECT_EQ(CommonUtil::LevelStarsNumberEnumToIntNumber(Stars::THREE), 3);
    EXPECT_EQ(CommonUtil::LevelStarsNumberEnumToIntNumber(static_cast<Stars>(9)), -1);
}

TEST(CommonUtil, ColoursAndTexts) {
    Okavel::MemoryLogSink log;
    EXPECT_EQ(CommonUtil::StringRGBAToColor("1,0.5,0,1"), Okavel::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(CommonUtil::StringRGBAToColor(""), Okavel::Color::Clear());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(CommonUtil::StringRGBAToColor("1,0,0"), Okavel::Color::Clear());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(CommonUtil::StringRGBAToColor("1,a,0,1"), Okavel::Color::Clear());
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(CommonUtil::IntToString(5), "05");
    EXPECT_EQ(CommonUtil::IntToString(12), "12");
    EXPECT_EQ(CommonUtil::ReverseString("ab學"), "學ba");
    // A character beyond the 16-bit range stays whole rather than becoming two halves.
    EXPECT_EQ(CommonUtil::ReverseString("a\U0001F600學b"), "b學\U0001F600a");
    for (int i = 0; i < 20; ++i) {
        const Okavel::Color c = CommonUtil::GetRandomColor();
        EXPECT_LE(c.r, 254 / 255.0f);
        EXPECT_EQ(c.a, 1);
    }
}

TEST(Colors, EveryNamedColourHasItsComponents) {
    using Utility::Colors;
    const std::pair<Okavel::Color, Okavel::Color> colours[] = {
        {Colors::paleGreen, {181 / 255.0f, 250 / 255.0f, 152 / 255.0f, 1}},
        {Colors::greenColor, {0, 1, 0, 1}},
        {Colors::whiteColor, {1, 1, 1, 1}},
        {Colors::yellowColor, {1, 0.921568632f, 0.015686275f, 1}},
        {Colors::redColor, {1, 0, 0, 1}},
        {Colors::cyanColor, {0, 1, 1, 1}},
        {Colors::blueColor, {0, 80 / 255.0f, 1, 1}},
        {Colors::orangleColor, {1, 165 / 255.0f, 0, 1}},
        {Colors::transparent, {0, 0, 0, 0}},
        {Colors::halfTransparent, {1, 1, 1, 0.5f}},
    };
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(colours[i].first, colours[i].second) << "colour " << i;
}

class CommonUtilSceneTest : public WordgameTest {};

TEST_F(CommonUtilSceneTest, StarObjectsAndTaggedObjects) {
    Okavel::GameObject* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = Okavel::GameObject::Create("Star" + std::to_string(i));
        Okavel::GameObject::Create("StarOn")->SetParent(stars[i]);
    }
    auto on = [&](int i) { return stars[i]->transform()->Find("StarOn")->gameObject()->activeSelf(); };
    CommonUtil::SetStarsRating(Stars::TWO, stars[0], stars[1], stars[2]);
    EXPECT_TRUE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    CommonUtil::SetStarsRating(static_cast<Stars>(5), stars[0], stars[1], stars[2]);
    EXPECT_FALSE(on(0));
    CommonUtil::SetStarsRating(Stars::THREE, stars[0], nullptr, stars[2]);
    EXPECT_FALSE(on(0));

    for (const char* name : {"b", "a", "C"})
        Okavel::GameObject::Create(name)->tag = "Target";
    std::vector<std::string> names;
    for (auto* object : CommonUtil::FindObjectsOfTag("Target"))
        names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "a", "b"}));
    stars[1]->transform()->Find("StarOn")->gameObject()->tag = "On";
    EXPECT_EQ(CommonUtil::FindChildByTag(stars[1]->transform(), "On")->name, "StarOn");
    EXPECT_EQ(CommonUtil::FindChildByTag(stars[0]->transform(), "On"), nullptr);
    CommonUtil::DisableChildern(stars[2]->transform());
    EXPECT_FALSE(on(2));
    CommonUtil::EnableChildern(stars[2]->transform());
    EXPECT_TRUE(on(2));
}

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

class CommonUtilLayoutTest : public WordgameTest {
protected:
    Okavel::RectTransform* Rect(const std::string& name, Okavel::GameObject* parent = nullptr) {
        Okavel::GameObject* object = Okavel::GameObject::Create(name);
        auto* rect = object->ReplaceTransform<Okavel::RectTransform>();
        if (parent) object->SetParent(parent, false);
        return rect;
    }
};

TEST_F(CommonUtilLayoutTest, SetSizeKeepsThePivotInPlace) {
    Okavel::RectTransform* canvas = Rect("Canvas");
    canvas->SetSizeDelta({800, 600});
    Okavel::RectTransform* rect = Rect("Box", canvas->gameObject());
    rect->SetPivot({0.25f, 1});
    rect->SetSizeDelta({100, 50});
    const Okavel::Vector3 before = rect->position();
    CommonUtil::SetSize(rect, {200, 80});
    EXPECT_EQ(rect->size(), Okavel::Vector2(200, 80));
    EXPECT_NEAR(rect->position().x, before.x, 1e-4);
    EXPECT_NEAR(rect->position().y, before.y, 1e-4);
}

TEST_F(CommonUtilLayoutTest, SetRectTransformAsCopiesThePlacement) {
    Okavel::RectTransform* canvas = Rect("Canvas");
    canvas->SetSizeDelta({800, 600});
    Okavel::RectTransform* target = Rect("Target", canvas->gameObject());
    target->SetAnchorMin({0, 0});
    target->SetAnchorMax({1, 0.5f});
    target->SetOffsetMin({10, 20});
    target->SetOffsetMax({-30, -5});
    Okavel::RectTransform* rect = Rect("Copy", canvas->gameObject());
    CommonUtil::SetRectTransformAs(rect, target);
    EXPECT_EQ(rect->anchorMin(), target->anchorMin());
    EXPECT_EQ(rect->anchorMax(), target->anchorMax());
    EXPECT_EQ(rect->offsetMin(), target->offsetMin());
    EXPECT_EQ(rect->offsetMax(), target->offsetMax());
    EXPECT_EQ(rect->anchoredPosition(), target->anchoredPosition());
    EXPECT_THROW(CommonUtil::SetRectTransformAs(rect, nullptr), Okavel::ArgumentNullException);
}

TEST_F(CommonUtilLayoutTest, StarImagesShowOnForTheStarsEarned) {
    auto on = Okavel::Sprite::Create(nullptr, {});
    auto off = Okavel::Sprite::Create(nullptr, {});
    Okavel::Image* images[3];
    for (auto*& image : images)
        image = Rect("Star")->gameObject()->AddComponent<Okavel::Image>();
    CommonUtil::SetStarsRating(Stars::ONE, images[0], images[1], images[2], on, off);
    EXPECT_EQ(images[0]->sprite, on);
    EXPECT_EQ(images[1]->sprite, off);
    EXPECT_EQ(images[2]->sprite, off);
    CommonUtil::SetStarsRating(static_cast<Stars>(8), images[0], images[1], images[2], on, off);
    EXPECT_EQ(images[0]->sprite, off);
    CommonUtil::SetStarsRating(Stars::THREE, images[0], nullptr, images[2], on, off);
    EXPECT_EQ(images[0]->sprite, off);
}

TEST_F(CommonUtilLayoutTest, OneShotSoundLivesAsLongAsItsClip) {
    auto clip = Okavel::AudioClip::Create("ding", 8000, 1, 16000); // half a second
    EXPECT_EQ(CommonUtil::PlayOneShotClipAt(nullptr, {}, 1), nullptr);
    EXPECT_EQ(CommonUtil::PlayOneShotClipAt(clip, {}, 0), nullptr);
    Okavel::GameObject* player = CommonUtil::PlayOneShotClipAt(clip, {3, 4, 0}, 0.5f);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "one shot audio");
    EXPECT_EQ(player->transform()->position(), Okavel::Vector3(3, 4, 0));
    EXPECT_TRUE(player->GetComponent<Okavel::AudioSource>()->isPlaying());
    engine->StepFrames(20, 0.02);
    EXPECT_NE(engine->Find("one shot audio"), nullptr);
    engine->StepFrames(10, 0.02);
    EXPECT_EQ(engine->Find("one shot audio"), nullptr);
}

TEST_F(CommonUtilLayoutTest, TargetsAreOnePerDistinctPictureOfTheSelectedLevel) {
    MissionsManager* missions = Catalogue({1});
    auto cat = Okavel::Sprite::Create(nullptr, {});
    auto dog = Okavel::Sprite::Create(nullptr, {});
    missions->missions[0].levels[0].words = {
        {"CAT", cat, nullptr}, {"DOG", dog, nullptr}, {"KIT", cat, nullptr}};
    missions->selectedMissionID = 1;
    missions->selectedLevelID = 1;

    Okavel::RectTransform* parent = Rect("Targets");
    Rect("Old", parent->gameObject());
    Okavel::RectTransform* templ = Rect("Target");
    templ->localPosition = {5, 5, 0};
    templ->gameObject()->AddComponent<Okavel::Image>();
    Rect("Value", templ->gameObject())->gameObject()->AddComponent<Okavel::Image>();

    const auto targets = CommonUtil::CreateTargets(parent, templ->gameObject(), "Outline");
    engine->Step(1.0 / 60);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(parent->gameObject()->children().size(), 2u);
    EXPECT_EQ(targets[0]->GetComponent<Okavel::Image>()->sprite, cat);
    EXPECT_EQ(targets[0]->GetComponent<Okavel::Image>()->material, "Outline");
    EXPECT_EQ(targets[1]->transform()->Find("Value")->gameObject()->GetComponent<Okavel::Image>()->sprite,
              dog);
    EXPECT_EQ(targets[1]->transform()->localPosition, Okavel::Vector3(0, 0, 0));
    EXPECT_EQ(CommonUtil::CreateTargetUI(nullptr, cat, parent, ""), nullptr);
    EXPECT_EQ(CommonUtil::CreateTargetUI(templ->gameObject(), cat, nullptr, ""), nullptr);
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
