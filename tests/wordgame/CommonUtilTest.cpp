#include "WordgameFixture.h"

#include "wordgame/utility/Colors.h"
#include "wordgame/utility/CommonUtil.h"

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
    const std::pair<const char*, int> ints[] = {{"12", 12}, {" -3 ", -3},      {"+4", 4}, {"x", 0},
                                                {"", 0},    {"2147483648", 0}, {"1.5", 0}};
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
    for (int i = 0; i < 20; ++i) {
        const Okavel::Color c = CommonUtil::GetRandomColor();
        EXPECT_LE(c.r, 254 / 255.0f);
        EXPECT_EQ(c.a, 1);
    }
    EXPECT_EQ(Utility::Colors::orangleColor, Okavel::Color(1, 165 / 255.0f, 0, 1));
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
