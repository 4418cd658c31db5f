// The calendar arithmetic and the cultures' date-and-time text, written and read back.
#include "app/shell/DateCulture.h"
#include "app/shell/LocalClock.h"

#include "platform/services/HeadlessDevice.h"

#include <gtest/gtest.h>

namespace {

LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return LocalDateTime::FromParts(y, mo, d, h, mi, s).value();
}

TEST(LocalDateTimeTest, CountsDaysAcrossLeapYearsAndRefusesImpossibleDates) {
    EXPECT_EQ(At(2024, 3, 1).WholeDaysSince(At(2024, 2, 28)), 2);
    EXPECT_EQ(At(2023, 3, 1).WholeDaysSince(At(2023, 2, 28)), 1);
    EXPECT_EQ(At(2026, 6, 28, 12).WholeDaysSince(At(2025, 12, 30, 12)), 180);
    // Truncated toward zero both ways.
    EXPECT_EQ(At(2026, 1, 2, 11).WholeDaysSince(At(2026, 1, 1, 12)), 0);
    EXPECT_EQ(At(2026, 1, 1, 12).WholeDaysSince(At(2026, 1, 3, 11)), -1);
    EXPECT_FALSE(LocalDateTime::FromParts(2023, 2, 29));
    EXPECT_FALSE(LocalDateTime::FromParts(2024, 13, 1));
    EXPECT_FALSE(LocalDateTime::FromParts(2024, 1, 1, 24));
    EXPECT_FALSE(LocalDateTime::FromParts(10000, 1, 1));
    auto leap = At(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Second(), 58);
    EXPECT_EQ(leap.AddSeconds(2)->Day(), 1);
    EXPECT_FALSE(At(9999, 12, 31, 23, 59, 59).AddSeconds(1));
}

struct CultureCase {
    const DateCulture& culture;
    const char* morning;   // 2026-01-05 09:07:03
    const char* afternoon; // 2026-12-29 22:39:01
};

TEST(DateCultureTest, WritesTheGeneralFormAndReadsItBack) {
    const CultureCase cases[] = {
        {DateCulture::EnglishUnitedStates(), "1/5/2026 9:07:03 AM", "12/29/2026 10:39:01 PM"},
        {DateCulture::ChineseTaiwan(), "2026/1/5 上午 09:07:03", "2026/12/29 下午 10:39:01"},
        {DateCulture::ChineseMainland(), "2026/1/5 9:07:03", "2026/12/29 22:39:01"},
        {DateCulture::Invariant(), "01/05/2026 09:07:03", "12/29/2026 22:39:01"},
    };
    auto morning = At(2026, 1, 5, 9, 7, 3);
    auto afternoon = At(2026, 12, 29, 22, 39, 1);
    for (const auto& c : cases) {
        EXPECT_EQ(c.culture.Format(morning), c.morning) << c.culture.Name();
        EXPECT_EQ(c.culture.Format(afternoon), c.afternoon) << c.culture.Name();
        EXPECT_EQ(c.culture.Parse(c.morning), morning) << c.culture.Name();
        EXPECT_EQ(c.culture.Parse(c.afternoon), afternoon) << c.culture.Name();
        // Midnight and noon are where twelve-hour clocks go wrong.
        for (auto value : {At(2026, 3, 1, 0, 0, 0), At(2026, 3, 1, 12, 0, 0), At(2026, 3, 1, 12, 30, 0)})
            EXPECT_EQ(c.culture.Parse(c.culture.Format(value)), value) << c.culture.Format(value);
    }
}

TEST(DateCultureTest, ReadsTypedDatesAndRefusesWhatIsNoDate) {
    struct Case {
        const DateCulture& culture;
        const char* text;
        std::optional<LocalDateTime> expected;
    } cases[] = {
        {DateCulture::ChineseTaiwan(), "2019/5/1", At(2019, 5, 1)},
        {DateCulture::ChineseTaiwan(), "2019-05-01", At(2019, 5, 1)},
        {DateCulture::ChineseTaiwan(), "2019年5月1日", At(2019, 5, 1)},
        {DateCulture::ChineseTaiwan(), " 2019.5.1 ", At(2019, 5, 1)},
        {DateCulture::ChineseTaiwan(), "2019/5/1 下午 3:04", At(2019, 5, 1, 15, 4)},
        {DateCulture::ChineseMainland(), "2019-05-01T08:30:00", At(2019, 5, 1, 8, 30)},
        {DateCulture::EnglishUnitedStates(), "5/1/2019", At(2019, 5, 1)},
        {DateCulture::EnglishUnitedStates(), "5/1/19 3:04 pm", At(2019, 5, 1, 15, 4)},
        {DateCulture::EnglishUnitedStates(), "2019-05-01", At(2019, 5, 1)},
        {DateCulture::Invariant(), "02/29/2024 23:59:59.5",
         LocalDateTime::FromParts(2024, 2, 29, 23, 59, 59, 5000000)},
        {DateCulture::ChineseTaiwan(), "", std::nullopt},
        {DateCulture::ChineseTaiwan(), "hello", std::nullopt},
        {DateCulture::ChineseTaiwan(), "2019/2/30", std::nullopt},
        {DateCulture::ChineseTaiwan(), "2019/13/1", std::nullopt},
        {DateCulture::ChineseTaiwan(), "2019/5/1 25:00", std::nullopt},
        {DateCulture::ChineseTaiwan(), "2019/5-1", std::nullopt},
        {DateCulture::ChineseTaiwan(), "20190501", std::nullopt},
        {DateCulture::ChineseTaiwan(), "2019/5/1 下午", std::nullopt},
        {DateCulture::EnglishUnitedStates(), "5/1/2019 13:00 PM", std::nullopt},
        {DateCulture::EnglishUnitedStates(), "5/1/2019 9:00 AM PM", std::nullopt},
        {DateCulture::EnglishUnitedStates(), "5/1/2019 garbage", std::nullopt},
        {DateCulture::Invariant(), "99999999999/1/1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.culture.Parse(c.text), c.expected) << c.culture.Name() << " " << c.text;
}

TEST(DateCultureTest, TheCurrentCultureFollowsTheSystemLanguage) {
    auto device = std::make_unique<Okavel::HeadlessDevice>(std::filesystem::temp_directory_path());
    auto* headless = device.get();
    Okavel::Device::SetCurrent(std::move(device));
    struct Case {
        Okavel::SystemLanguage language;
        const char* culture;
    } cases[] = {
        {Okavel::SystemLanguage::ChineseTraditional, "zh-TW"},
        {Okavel::SystemLanguage::ChineseSimplified, "zh-CN"},
        {Okavel::SystemLanguage::Chinese, "zh-CN"},
        {Okavel::SystemLanguage::English, "en-US"},
        {Okavel::SystemLanguage::German, ""},
    };
    for (const auto& c : cases) {
        headless->SetLanguage(c.language);
        EXPECT_EQ(DateCulture::Current().Name(), c.culture);
    }
    Okavel::Device::SetCurrent(nullptr);
}

TEST(LocalClockTest, EpochSecondsAreCountedFromTheLocalTimeOfTheEpoch) {
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    EXPECT_EQ(LocalClock::FromSecondsAfterEpoch(3600), At(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(LocalClock::FromSecondsAfterEpoch(1767000000), At(2025, 12, 29, 17, 20, 0));
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LocalClock::FromSecondsAfterEpoch(3600), At(1970, 1, 1, 1, 0, 0));
    EXPECT_FALSE(LocalClock::FromSecondsAfterEpoch(INT64_MAX));

    LocalClock::SetSource([] { return At(2030, 1, 1); });
    EXPECT_EQ(LocalClock::Now(), At(2030, 1, 1));
    LocalClock::SetSource(nullptr);
    EXPECT_GE(LocalClock::Now().Year(), 2024);
}

} // namespace
