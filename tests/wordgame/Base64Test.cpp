#include "wordgame/utility/Base64.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Brightwell::Quorrel::Utility {
namespace {

TEST(Base64, ScramblesAsStoredByEarlierVersions) {
    struct Case {
        const char* plain;
        const char* stored;
    };
    // Halves of the Base64 text are each reversed in place.
    const Case cases[] = {
        {"abc", "WYjJ"},
        {"1", "QM=="},
        {"0", "AM=="},
        {"Quorrel_HelpCount", "I9FblJncvVXU=Qnb192QwxWZ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encrypt(c.plain), c.stored) << c.plain;
        EXPECT_EQ(Base64::Decrypt(c.stored), c.plain) << c.stored;
    }
}

TEST(Base64, RoundTripsAnyText) {
    for (const char* text : {"QuorrelMission2_Level5_isLocked", "Infinity", "-1", "學習拼音", "x", "ab"}) {
        EXPECT_EQ(Base64::Decrypt(Base64::Encrypt(text)), text) << text;
    }
}

TEST(Base64, EmptyTextEncryptsToNothingQuietly) {
    Okavel::MemoryLogSink log;
    EXPECT_EQ(Base64::Encrypt(""), "");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Base64, DamagedTextDecryptsToEmptyAndIsLogged) {
    for (const char* damaged : {"WYj", "", "W*jJ", "WYjJW", "===="}) {
        Okavel::MemoryLogSink log;
        EXPECT_EQ(Base64::Decrypt(damaged), "") << damaged;
        EXPECT_EQ(log.Entries().size(), 1u) << damaged;
        EXPECT_EQ(log.Entries().at(0).level, Okavel::LogLevel::Error);
    }
}

TEST(Base64, SwapOfOddLengthDropsTheLastUnitAndRepeatsTheMiddle) {
    EXPECT_EQ(Base64::SwapText("abcd"), "cdab");
    EXPECT_EQ(Base64::SwapText("abcde"), "cdabc");
    EXPECT_EQ(Base64::SwapText("學a習"), "a學a");
    EXPECT_EQ(Base64::ReverseText("a學b"), "b學a");
    EXPECT_EQ(Base64::SwapText(""), "");
}

} // namespace
} // namespace Brightwell::Quorrel::Utility
