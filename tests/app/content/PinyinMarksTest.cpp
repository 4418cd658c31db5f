// Tone numbers become the marks children read, on the vowel school teaches.
#include "app/content/PinyinMarks.h"

#include "app/content/PinyinTable.h"

#include <gtest/gtest.h>

namespace {

// An a takes the mark in hao, the o takes it in gou, and in liu and gui it goes on the last vowel.
// Tones 0 and 5 add no mark, v and ü both come out as ü, and m has no vowel to carry one, so it
// returns unchanged.
TEST(PinyinMarks, TheMarkSitsOnTheVowelTheRuleNames) {
    struct Case {
        const char* letters;
        int tone;
        const char* written;
    } cases[] = {
        {"ma", 1, "mā"},   {"ma", 0, "ma"},         {"ma", 5, "ma"},   {"hao", 3, "hǎo"},   {"xie", 4, "xiè"},
        {"gou", 3, "gǒu"}, {"liu", 2, "liú"},       {"gui", 4, "guì"}, {"lv", 4, "lǜ"},     {"nü", 3, "nǚ"},
        {"nve", 4, "nüè"}, {"er", 2, "ér"},         {"zhi", 1, "zhī"}, {"yuan", 2, "yuán"}, {"wo", 3, "wǒ"},
        {"ju", 2, "jú"},   {"zhuang", 4, "zhuàng"}, {"m", 2, "m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinMarks::Syllable(c.letters, c.tone), c.written) << c.letters << c.tone;
}

// Each digit is consumed and the character after it is kept, so "shuo1:" becomes "shuō:" and "bo5"
// becomes plain "bo".
TEST(PinyinMarks, ALineKeepsItsSpacesAndPunctuation) {
    EXPECT_EQ(PinyinMarks::Line("hong2 luo2 bo5"), "hóng luó bo");
    EXPECT_EQ(PinyinMarks::Line("xiao3 niao3 shuo1: zai4 shan1 de5 na4 yi4 bian1!"),
              "xiǎo niǎo shuō: zài shān de nà yì biān!");
    EXPECT_EQ(PinyinMarks::Line("lv4 se4"), "lǜ sè");
    EXPECT_EQ(PinyinMarks::Line(""), "");
}

// The initial is taken off the front and ü turns into v, so "zh" with "zhong" leaves "ong" and "l"
// with "lüe" leaves "ve". The initial "0" takes nothing off, so "er" stays whole.
TEST(PinyinTableFolders, ASpelledSyllableNamesTheFoldersOfItsClips) {
    struct Case {
        const char* initial;
        const char* spelled;
        const char* final;
    } cases[] = {
        {"m", "ma", "a"}, {"zh", "zhong", "ong"}, {"n", "nü", "v"}, {"l", "lüe", "ve"},
        {"j", "ju", "u"}, {"y", "yuan", "uan"},   {"w", "wu", "u"}, {"0", "er", "er"},
        {"0", "a", "a"},  {"sh", "shi", "i"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinTable::FolderFinal(c.initial, c.spelled), c.final) << c.spelled;
}

} // namespace
