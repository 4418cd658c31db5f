#include "platform/ui/TextMarkup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Okavel;

namespace {
constexpr Color base{0, 0, 0, 1};
constexpr Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
} // namespace

TEST(TextMarkup, ColourMarksBecomeRunsAndMalformedMarksStayText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        // The speech screen's partial result: stable text, then the changing part in grey.
        {"你好 <color=grey>世界</color>", {{"你好 ", base}, {"世界", grey}}},
        {"<color=#FF8000>A</color>B", {{"A", {1, 128 / 255.0f, 0, 1}}, {"B", base}}},
        {"<color=#00FF0080>half</color>", {{"half", {0, 1, 0, 128 / 255.0f}}}},
        {"<color=\"red\">x</color>", {{"x", {1, 0, 0, 1}}}},
        {"a<color=red>b<color=blue>c</color>d</color>e",
         {{"a", base}, {"b", {1, 0, 0, 1}}, {"c", {0, 0, 1, 1}}, {"d", {1, 0, 0, 1}}, {"e", base}}},
        {"<b>Missions</b> left", {{"Missions", base, true}, {" left", base}}},
        {"unclosed <color=red>tail", {{"unclosed ", base}, {"tail", {1, 0, 0, 1}}}},
        {"1 < 2 and </color> <color=nocolour>", {{"1 < 2 and </color> <color=nocolour>", base}}},
        {"<color=#12>x</color>", {{"<color=#12>x</color>", base}}},
        {"<size=20>big</size>", {{"<size=20>big</size>", base}}},
        {"", {}},
        {"<color=red></color>", {}},
    };
    for (auto& k : cases)
        EXPECT_EQ(TextMarkup::Parse(k.text, base), k.runs) << k.text;
}

TEST(TextMarkup, PlainLabelsKeepTheirMarksAndTheLabelAlphaFadesMarkedParts) {
    EXPECT_EQ(TextMarkup::Parse("<color=red>x</color>", base, false),
              (std::vector<TextRun>{{"<color=red>x</color>", base}}));
    auto faded = TextMarkup::Parse("<color=red>x</color>", {0, 0, 0, 0.5f});
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f);
    EXPECT_EQ(TextMarkup::StripMarks("你好 <color=grey>世界</color>"), "你好 世界");

    Text label;
    label.text = "<color=grey>a</color>b";
    label.fontStyle = FontStyle::Bold;
    auto runs = label.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold && runs[1].bold);
    EXPECT_EQ(runs[1].color, Color::White());
}
