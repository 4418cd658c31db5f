#include "platform/services/HeadlessDevice.h"

#include "tests/support/TemporaryFolder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include "tests/support/StdRegex.h"

namespace Okavel {
namespace {

const std::regex identifierForm("[0-9a-f]{32}");

TEST(DeviceTest, CurrentWithoutSetUpIsAProgrammingFault) {
    Device::SetCurrent(nullptr);
    EXPECT_FALSE(Device::HasCurrent());
    EXPECT_THROW(Device::Current(), InvalidOperationException);
    Testing::TemporaryFolder folder;
    Device::SetCurrent(std::make_unique<HeadlessDevice>(folder.Path()));
    EXPECT_EQ(Device::Current().PersistentDataPath(), folder.Path());
    Device::SetCurrent(nullptr);
}

TEST(DeviceIdentifierTest, MadeOnceAndKeptAcrossRuns) {
    Testing::TemporaryFolder folder;
    const auto persistent = folder.Path() / "persistent";
    const std::string first = HeadlessDevice(persistent).UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, identifierForm)) << first;
    EXPECT_EQ(HeadlessDevice(persistent).UniqueIdentifier(), first);
    EXPECT_NE(HeadlessDevice(folder.Path() / "other").UniqueIdentifier(), first);
}

TEST(DeviceIdentifierTest, DamagedIdentifierFileIsReplaced) {
    Testing::TemporaryFolder folder;
    std::ofstream(folder.Path() / DeviceIdentifier::FileName) << "not an id\n";
    const std::string made = DeviceIdentifier::LoadOrCreate(folder.Path());
    EXPECT_TRUE(std::regex_match(made, identifierForm)) << made;
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder.Path()), made);
}

TEST(DeviceIdentifierTest, MachineIdIsHashedNotShown) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    const std::string derived = DeviceIdentifier::FromMachineId(machineId);
    EXPECT_TRUE(std::regex_match(derived, identifierForm));
    EXPECT_EQ(DeviceIdentifier::FromMachineId(machineId), derived);
    EXPECT_NE(derived, machineId);
    EXPECT_NE(DeviceIdentifier::FromMachineId("fedcba9876543210fedcba9876543210"), derived);
}

TEST(SystemLanguageTest, LocaleNamesMapToTheEngineLanguages) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"EN", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
    EXPECT_EQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(ToString(SystemLanguage::English), "English");
}

TEST(HeadlessDeviceTest, ReportsWhatTheTestSetUp) {
    Testing::TemporaryFolder folder;
    HeadlessDevice device(folder.Path() / "persistent", folder.Path() / "readonly");
    EXPECT_EQ(device.ReadOnlyDataPath(), folder.Path() / "readonly");
    device.SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(device.Language(), SystemLanguage::ChineseTraditional);
    for (auto reachability :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        device.SetInternetReachability(reachability);
        EXPECT_EQ(device.InternetReachability(), reachability);
    }
    device.SetNetworkInterfaces({});
    EXPECT_TRUE(device.NetworkInterfaces().empty());
    device.SetOperatingSystem("Android OS 13 / API-33");
    EXPECT_EQ(device.OperatingSystem(), "Android OS 13 / API-33");
    device.SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(device.GetSleepTimeout(), SleepTimeout::NeverSleep);
}

TEST(HeadlessDeviceTest, RecordsRequestsThatWouldLeaveTheApp) {
    Testing::TemporaryFolder folder;
    HeadlessDevice device(folder.Path());
    device.Vibrate();
    device.Vibrate();
    EXPECT_TRUE(device.OpenUrl("Tessaly://"));
    EXPECT_TRUE(device.StartProcess("C:\\Windows\\System32\\osk.exe", {"a b", ";x"}));
    device.SetLaunchesSucceed(false);
    EXPECT_FALSE(device.OpenUrl("https://example.invalid/"));
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();

    EXPECT_EQ(device.VibrationCount(), 2);
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{"Tessaly://", "https://example.invalid/"}));
    ASSERT_EQ(device.StartedProcesses().size(), 1u);
    EXPECT_EQ(device.StartedProcesses()[0].program, "C:\\Windows\\System32\\osk.exe");
    EXPECT_EQ(device.StartedProcesses()[0].arguments, (std::vector<std::string>{"a b", ";x"}));
    EXPECT_TRUE(device.QuitRequested());
}

TEST(HeadlessDeviceTest, PermissionDialogsAnswerAsConfigured) {
    const std::string microphone = "android.permission.RECORD_AUDIO";
    const std::string camera = "android.permission.CAMERA";
    Testing::TemporaryFolder folder;
    HeadlessDevice device(folder.Path());
    EXPECT_FALSE(device.HasPermission(microphone));

    device.SetPermissionAnswer(microphone, true);
    device.SetPermissionAnswer(camera, false);
    device.RequestPermission(microphone);
    device.RequestPermission(camera);
    EXPECT_TRUE(device.HasPermission(microphone));
    EXPECT_FALSE(device.HasPermission(camera));

    // As on a phone: the dialog is still open when the caller looks again at once.
    HeadlessDevice phone(folder.Path());
    phone.SetPermissionAnswersDeferred(true);
    phone.SetPermissionAnswer(microphone, true);
    phone.RequestPermission(microphone);
    EXPECT_FALSE(phone.HasPermission(microphone));
    phone.AnswerPermissionRequests();
    EXPECT_TRUE(phone.HasPermission(microphone));
    EXPECT_EQ(phone.PermissionRequestCount(microphone), 1);

    HeadlessDevice granted(folder.Path());
    granted.GrantPermission(camera);
    EXPECT_TRUE(granted.HasPermission(camera));
    EXPECT_EQ(granted.PermissionRequestCount(camera), 0);
}

// The data folder is the child's: a new one is made 0700, one left 0755 by an
// older version is tightened with the files in it, and what the app then
// writes there (the store, saved files) is 0600.
TEST(HeadlessDeviceTest, TheDataFolderAndItsFilesAreThisAccountsAlone) {
    namespace fs = std::filesystem;
    const auto others = fs::perms::group_all | fs::perms::others_all;
    Testing::TemporaryFolder folder;
    {
        HeadlessDevice fresh(folder.Path() / "new" / "data");
        EXPECT_EQ(fs::status(fresh.PersistentDataPath()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    const fs::path old = folder.Path() / "old";
    fs::create_directories(old / "okavel-cmn-words");
    std::ofstream(old / "Okavelvideo.mp4") << "video";
    std::ofstream(old / "prefs.sqlite") << "";
    fs::permissions(old, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(old / "Okavelvideo.mp4", fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
    HeadlessDevice tightened(old);
    EXPECT_EQ(fs::status(old).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(old / "Okavelvideo.mp4").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    fs::remove(old / "prefs.sqlite");
    {
        KeyValueStore store(old / "prefs.sqlite");
        store.SetInt("SaveAccount", 1);
        store.Save();
    }
    AtomicFile::Write(old / "progress.dat", "progress");
    for (const char* name : {"prefs.sqlite", "progress.dat"})
        EXPECT_EQ(fs::status(old / name).permissions() & others, fs::perms::none) << name;
}

TEST(DesktopDeviceTest, FoldersFollowXdgAndIgnoreRelativeValues) {
    EXPECT_EQ(DesktopDevice::PersistentFolderFor("Okavel", "/data/xdg", "/home/a"), "/data/xdg/Okavel");
    EXPECT_EQ(DesktopDevice::PersistentFolderFor("Okavel", nullptr, "/home/a"),
              "/home/a/.local/share/Okavel");
    EXPECT_EQ(DesktopDevice::PersistentFolderFor("Okavel", "relative", "/home/a"),
              "/home/a/.local/share/Okavel");
}

TEST(DesktopDeviceTest, LanguageFollowsTheLocaleEnvironmentInPosixOrder) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(DesktopDevice::LanguageFromEnvironment(), SystemLanguage::English);
    ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    EXPECT_EQ(DesktopDevice::LanguageFromEnvironment(), SystemLanguage::ChineseSimplified);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(DesktopDevice::LanguageFromEnvironment(), SystemLanguage::ChineseTraditional);
    for (const auto& [name, value] : saved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

} // namespace
} // namespace Okavel
