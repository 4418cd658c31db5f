// The offline grace period on a clock the test sets, and the digest, seconds
// count and date test the sign-in scenes build their fields with.
#include "ShellFixture.h"

#include "app/shell/DateCulture.h"
#include "app/shell/DateTimep.h"
#include "app/shell/SessionKeys.h"
#include "app/shell/md5.h"
#include "app/shell/timestamp.h"
#include "app/shell/yyyymmdd.h"

#include "platform/core/Errors.h"

namespace ShellTesting {
namespace {

LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t ticks = 0) {
    return LocalDateTime::FromParts(y, mo, d, h, mi, s, ticks).value();
}

class GracePeriod : public ShellFixture {
protected:
    GracePeriod() { device->SetLanguage(Okavel::SystemLanguage::ChineseTraditional); }

    void StartAt(const LocalDateTime& now, bool online) {
        LocalClock::SetSource([now] { return now; });
        device->SetInternetReachability(online ? Okavel::NetworkReachability::ReachableViaLocalAreaNetwork
                                               : Okavel::NetworkReachability::NotReachable);
        Place<DateTimep>("Start");
        engine->Step(1.0 / 60);
    }
    std::string Stored() { return Store().GetString(SessionKeys::kDateTimeText, "<none>"); }
};

TEST_F(GracePeriod, AnOnlineStartRecordsTheLocalTimeInTheCulturesText) {
    Store().SetString(SessionKeys::kDateTimeText, "2001/1/1 上午 09:00:00");
    StartAt(At(2026, 12, 29, 22, 39, 1), true);
    EXPECT_EQ(Stored(), "2026/12/29 下午 10:39:01");
    EXPECT_TRUE(Events().empty());
    device->SetInternetReachability(Okavel::NetworkReachability::ReachableViaCarrierDataNetwork);
    LocalClock::SetSource([] { return At(2027, 1, 2, 8, 0, 0); });
    Place<DateTimep>("Again");
    engine->Step(1.0 / 60);
    EXPECT_EQ(Stored(), "2027/1/2 上午 08:00:00");
    EXPECT_TRUE(Events().empty());
}

TEST_F(GracePeriod, OfflineTheDeviceIsLetInFor180DaysAndNoLonger) {
    struct Case {
        LocalDateTime offlineStart;
        bool loggedOut;
        const char* dayCount;
    } cases[] = {
        {At(2026, 6, 28, 22, 0, 0), false, "dayCount: 180"},
        {At(2026, 6, 29, 21, 59, 59), false, "dayCount: 180"},
        {At(2026, 6, 29, 22, 0, 0), true, "dayCount: 181"},
        {At(2030, 1, 1), true, "dayCount: 1462"},
        // The device's clock set back before the last online start.
        {At(2025, 12, 1), false, "dayCount: -29"},
    };
    for (const auto& c : cases) {
        Okavel::MemoryLogSink log;
        ForgetEvents();
        StartAt(At(2025, 12, 30, 22, 0, 0), true);
        StartAt(c.offlineStart, false);
        EXPECT_TRUE(log.Contains(c.dayCount)) << c.dayCount;
        EXPECT_EQ(Events(), c.loggedOut ? std::vector<std::string>{"logout"} : std::vector<std::string>{})
            << c.dayCount;
        EXPECT_EQ(Store().HasKey(SessionKeys::kDateTimeText), !c.loggedOut) << c.dayCount;
    }
}

TEST_F(GracePeriod, ADeviceThatNeverStartedOnlineIsLeftAlone) {
    Okavel::MemoryLogSink log;
    StartAt(At(2026, 12, 29), false);
    EXPECT_TRUE(log.Contains("np"));
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Store().HasKey(SessionKeys::kDateTimeText));
}

// Changing the device's language must not dodge the check: the date is read in
// the culture it was written in, and a date nobody can read ends the period.
TEST_F(GracePeriod, ADateWrittenInAnotherLanguageStillCountsAndAnUnreadableOneEndsThePeriod) {
    struct Case {
        LocalDateTime lastOnline;
        Okavel::SystemLanguage writtenIn, readIn;
        LocalDateTime offline;
        bool loggedOut;
        const char* log;
    } cases[] = {
        {At(2025, 1, 1, 15), Okavel::SystemLanguage::ChineseTraditional, Okavel::SystemLanguage::English,
         At(2026, 12, 29), true, "dayCount: 726"},
        {At(2026, 12, 1, 15), Okavel::SystemLanguage::ChineseTraditional, Okavel::SystemLanguage::English,
         At(2026, 12, 29), false, "dayCount: 27"},
        {At(2026, 12, 1, 15), Okavel::SystemLanguage::English, Okavel::SystemLanguage::ChineseSimplified,
         At(2026, 12, 29), false, "dayCount: 27"},
    };
    for (const auto& c : cases) {
        ForgetEvents();
        device->SetLanguage(c.writtenIn);
        StartAt(c.lastOnline, true);
        device->SetLanguage(c.readIn);
        Okavel::MemoryLogSink log;
        StartAt(c.offline, false);
        EXPECT_TRUE(log.Contains(c.log)) << c.log << "\n" << log.All();
        EXPECT_EQ(Events(), c.loggedOut ? std::vector<std::string>{"logout"} : std::vector<std::string>{})
            << c.log;
        EXPECT_EQ(Store().HasKey(SessionKeys::kDateTimeText), !c.loggedOut) << c.log;
    }

    ForgetEvents();
    Store().SetString(SessionKeys::kDateTimeText, "the day before yesterday");
    Okavel::MemoryLogSink log;
    StartAt(At(2026, 12, 29), false);
    EXPECT_EQ(Events(), std::vector<std::string>{"logout"});
    EXPECT_FALSE(Store().HasKey(SessionKeys::kDateTimeText));
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Warning, "cannot be read"));
}

TEST_F(GracePeriod, MicrophonePermissionIsAskedOnlyWhenMissingAndDeletallForgetsTheDate) {
    device->SetPermissionAnswersDeferred(true);
    StartAt(At(2026, 12, 29), true);
    EXPECT_EQ(device->PermissionRequestCount(DateTimep::kRecordAudioPermission), 1);
    device->GrantPermission(DateTimep::kRecordAudioPermission);
    auto* script = Place<DateTimep>("Again");
    engine->Step(1.0 / 60);
    EXPECT_EQ(device->PermissionRequestCount(DateTimep::kRecordAudioPermission), 1);
    ASSERT_TRUE(Store().HasKey(SessionKeys::kDateTimeText));
    script->deletall();
    EXPECT_FALSE(Store().HasKey(SessionKeys::kDateTimeText));
}

TEST(Md5Test, MatchesTheRfc1321VectorsAndHashesChineseAsUtf8) {
    struct Case {
        std::string input, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {"你好，世界", "dbefd3ada018615b35588a01e216ae6e"},
    };
    Md5Algorithm algorithm;
    for (const auto& c : cases) {
        EXPECT_EQ(md5::GetMD5Hash(algorithm, c.input), c.digest) << c.input;
        std::string upper = c.digest;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(md5::VerifyMD5Hash(algorithm, c.input, upper)) << c.input;
        EXPECT_FALSE(md5::VerifyMD5Hash(algorithm, c.input + " ", c.digest)) << c.input;
        EXPECT_FALSE(md5::VerifyMD5Hash(algorithm, c.input, c.digest.substr(1))) << c.input;
    }
}

TEST_F(ShellFixture, Md5BeginDigestsTheInputEvenWhenEmpty) {
    auto* script = Place<md5>("Hash");
    script->Begin();
    EXPECT_EQ(script->hashURL, "d41d8cd98f00b204e9800998ecf8427e");
    script->inputURL = "okavel-demo";
    script->Begin();
    EXPECT_EQ(script->hashURL.size(), 32u);
    EXPECT_NE(script->hashURL, "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TimestampTest, CountsSecondsFromEightOClockRoundingHalvesToEven) {
    struct Case {
        LocalDateTime at;
        int32_t seconds;
    } cases[] = {
        {At(1970, 1, 1, 8, 0, 0), 0},
        {At(1970, 1, 1, 8, 0, 0, 5'000'000), 0},
        {At(1970, 1, 1, 8, 0, 1, 5'000'000), 2},
        {At(1970, 1, 1, 8, 0, 2, 5'000'000), 2},
        {At(1970, 1, 1, 8, 0, 2, 5'000'001), 3},
        {At(1970, 1, 1, 7, 59, 59, 5'000'000), 0},
        {At(1970, 1, 1, 7, 59, 58, 5'000'000), -2},
        {At(1970, 1, 1, 0, 0, 0), -28800},
        {At(2025, 12, 29, 17, 20, 0), 1767000000},
        {At(2038, 1, 19, 11, 14, 7), INT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timestamp::GetTimeStamp(c.at), c.seconds) << c.seconds;
    EXPECT_THROW(timestamp::GetTimeStamp(At(2038, 1, 19, 11, 14, 8)), Okavel::ArgumentOutOfRangeException);
    EXPECT_THROW(timestamp::GetTimeStamp(At(1901, 12, 14)), Okavel::ArgumentOutOfRangeException);
}

TEST(TimestampTest, SecondsGoBackToLocalTimeFromTextOrNumberAlike) {
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    EXPECT_EQ(timestamp::GetDateTime(std::string("3600")), timestamp::GetDateTime(3600));
    EXPECT_EQ(timestamp::GetDateTime(3600), At(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(timestamp::GetDateTime(std::string("-3600")), At(1970, 1, 1, 7, 0, 0));
    // Seven zeros appended: an empty text reads as the epoch itself.
    EXPECT_EQ(timestamp::GetDateTime(std::string("")), At(1970, 1, 1, 8, 0, 0));
    for (const char* bad : {"12a", "1.5", " 1", "99999999999999"})
        EXPECT_FALSE(timestamp::GetDateTime(std::string(bad))) << bad;
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(ShellFixture, StampWritesTheCountAndLogsTheTimeOnATwelveHourClock) {
    Okavel::MemoryLogSink log;
    LocalClock::SetSource([] { return At(2025, 12, 29, 17, 20, 0); });
    auto* script = Place<timestamp>("Clock");
    script->stamp();
    EXPECT_EQ(script->mtimestamp, 1767000000);
    EXPECT_TRUE(log.Contains("获取当前时间的时间戳 = 2025-12-29 05:20:00 -> 1767000000")) << log.All();

    LocalClock::SetSource([] { return At(2040, 1, 1); });
    script->stamp();
    EXPECT_EQ(script->mtimestamp, 1767000000) << "an out-of-range count keeps the last one";
    EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "32-bit"));
}

TEST_F(ShellFixture, JudgeAnswersWhetherTheTextIsADateInTheCurrentCulture) {
    struct Case {
        Okavel::SystemLanguage language;
        const char* text;
        const char* event;
    } cases[] = {
        {Okavel::SystemLanguage::ChineseTraditional, "2019/5/1", "correct"},
        {Okavel::SystemLanguage::ChineseTraditional, "2019年5月1日", "correct"},
        {Okavel::SystemLanguage::ChineseTraditional, "2019/5/1 下午 03:04:05", "correct"},
        {Okavel::SystemLanguage::ChineseSimplified, "2019-05-01 15:04", "correct"},
        {Okavel::SystemLanguage::English, "5/1/2019 3:04:05 PM", "correct"},
        {Okavel::SystemLanguage::German, "05/01/2019 15:04:05", "correct"},
        {Okavel::SystemLanguage::ChineseTraditional, "2019/2/29", "wrong"},
        {Okavel::SystemLanguage::ChineseTraditional, "明天", "wrong"},
        {Okavel::SystemLanguage::ChineseTraditional, "", "wrong"},
        {Okavel::SystemLanguage::English, "13/1/2019", "wrong"},
    };
    auto* script = Place<yyyymmdd>("Birthday");
    for (const auto& c : cases) {
        device->SetLanguage(c.language);
        script->strDate = c.text;
        script->Judge();
        EXPECT_EQ(Events().back(), c.event) << c.text;
    }
    device->SetLanguage(Okavel::SystemLanguage::ChineseTraditional);
    script->strDate = "2019/5/1 下午 03:04:05";
    script->Judge();
    EXPECT_EQ(script->dtDate, At(2019, 5, 1, 15, 4, 5));
}

} // namespace
} // namespace ShellTesting
