// The parts of the device that reach the real machine: its interfaces, its
// operating system and the programs it starts.
#include "platform/services/DesktopDevice.h"
#include "platform/services/NetworkInterface.h"
#include "platform/services/OperatingSystemInfo.h"
#include "platform/services/ProcessLauncher.h"

#include "tests/support/TemporaryFolder.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "tests/support/StdRegex.h"
#include <set>

#include <net/if.h>
#include <sys/utsname.h>
#include <sys/wait.h>

namespace Okavel {
namespace {

TEST(NetworkInterfaceTest, ListsTheMachineInterfacesWithLoopbackAndItsAddress) {
    const auto interfaces = ReadNetworkInterfaces();
    std::set<std::string> listed;
    for (const auto& i : interfaces)
        listed.insert(i.name);
    std::set<std::string> kernel;
    if (auto* names = if_nameindex()) {
        for (auto* n = names; n->if_index != 0; ++n)
            kernel.insert(n->if_name);
        if_freenameindex(names);
    }
    EXPECT_EQ(listed, kernel);

    auto loopback =
        std::find_if(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.isLoopback; });
    ASSERT_NE(loopback, interfaces.end());
    EXPECT_TRUE(loopback->isUp);
    EXPECT_TRUE(loopback->SupportsIPv4());
    EXPECT_EQ(loopback->FirstIPv4Address(), "127.0.0.1");
    EXPECT_EQ(loopback->macAddress, "");

    const std::regex mac("([0-9a-f]{2}:){5}[0-9a-f]{2}");
    const std::regex dotted("\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}");
    for (const auto& i : interfaces) {
        if (!i.macAddress.empty()) {
            EXPECT_TRUE(std::regex_match(i.macAddress, mac)) << i.name << " " << i.macAddress;
        }
        for (const auto& address : i.addresses) {
            if (address.family == AddressFamily::IPv4) {
                EXPECT_TRUE(std::regex_match(address.text, dotted)) << address.text;
            } else {
                EXPECT_NE(address.text.find(':'), std::string::npos) << address.text;
            }
        }
    }
}

TEST(NetworkInterfaceTest, FirstIPv4AddressSkipsIPv6Entries) {
    NetworkInterface i;
    i.addresses = {{AddressFamily::IPv6, "fe80::1"},
                   {AddressFamily::IPv4, "10.0.0.5"},
                   {AddressFamily::IPv4, "10.0.0.6"}};
    EXPECT_EQ(i.FirstIPv4Address(), "10.0.0.5");
    i.addresses.erase(i.addresses.begin() + 1, i.addresses.end());
    EXPECT_FALSE(i.SupportsIPv4());
    EXPECT_EQ(i.FirstIPv4Address(), "");
}

TEST(OperatingSystemInfoTest, NamesTheKernelAndItsVersion) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(OperatingSystemInfo().rfind(std::string(names.sysname) + " " + names.release, 0), 0u)
        << OperatingSystemInfo();
}

TEST(DesktopDeviceTest, LocalNetworkWhenAnInterfaceBesidesLoopbackIsUp) {
    const auto interfaces = ReadNetworkInterfaces();
    const bool connected = std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) {
        return i.isUp && !i.isLoopback && !i.addresses.empty();
    });
    DesktopDevice device("Okavel", {});
    EXPECT_EQ(device.InternetReachability(), connected ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
}

int WaitForExit(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProcessLauncherTest, ArgumentsReachTheProgramVerbatimWithoutAShell) {
    Testing::TemporaryFolder folder;
    const std::string hostile = (folder.Path() / "a b; touch pwned $(id) `id` 'q'").string();
    const auto child = ProcessLauncher::Start("touch", {hostile});
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(WaitForExit(*child), 0);
    EXPECT_TRUE(std::filesystem::exists(hostile));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ProcessLauncherTest, MissingProgramOrOptionLikeTargetIsRefusedAndLogged) {
    MemoryLogSink log;
    EXPECT_FALSE(ProcessLauncher::Start("/nonexistent/okavel-no-such-program", {}).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be started"));
    EXPECT_FALSE(ProcessLauncher::OpenWithSystem("--help").has_value());
    EXPECT_FALSE(ProcessLauncher::OpenWithSystem("").has_value());
}

} // namespace
} // namespace Okavel
