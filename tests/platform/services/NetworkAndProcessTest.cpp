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
#include <fstream>
#include <set>

#include <net/if.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(NetworkInterfaceTest, KnowsWirelessAndVirtualInterfacesFromTheKernelsFolder) {
    Testing::TemporaryFolder sys;
    const auto classNet = sys.Path() / "class/net";
    auto device = [&](const std::string& name, const std::string& under) {
        std::filesystem::create_directories(sys.Path() / "devices" / under / "net" / name);
        std::filesystem::create_directories(classNet);
        std::filesystem::create_directory_symlink("../../devices/" + under + "/net/" + name, classNet / name);
    };
    device("eth0", "pci0000:00/0000:00:03.0");
    device("wlp2s0", "pci0000:00/0000:02:00.0");
    std::filesystem::create_directories(sys.Path() / "devices/pci0000:00/0000:02:00.0/net/wlp2s0/wireless");
    device("docker0", "virtual");
    device("lo", "virtual");
    std::vector<NetworkInterface> interfaces(5);
    const char* names[] = {"eth0", "wlp2s0", "docker0", "lo", "gone0"};
    for (int i = 0; i < 5; ++i)
        interfaces[i].name = names[i];
    ClassifyInterfaces(interfaces, classNet);
    EXPECT_FALSE(interfaces[0].isWireless || interfaces[0].isVirtual);
    EXPECT_TRUE(interfaces[1].isWireless && !interfaces[1].isVirtual);
    EXPECT_TRUE(interfaces[2].isVirtual && !interfaces[2].isWireless);
    EXPECT_TRUE(interfaces[3].isVirtual);
    EXPECT_FALSE(interfaces[4].isWireless || interfaces[4].isVirtual) << "an interface gone meanwhile";
}

TEST(NetworkInterfaceTest, OnlyAHardwareLinkWithARoutableAddressIsAConnection) {
    NetworkInterface wired;
    wired.name = "eth0";
    wired.isUp = wired.isRunning = true;
    wired.addresses = {{AddressFamily::IPv6, "fe80::1"}, {AddressFamily::IPv4, "192.168.0.9"}};
    NetworkInterface wireless = wired;
    wireless.name = "wlan0";
    wireless.isWireless = true;
    EXPECT_EQ(ConnectionOf({wireless}), NetworkConnection::Wireless);
    EXPECT_EQ(ConnectionOf({wireless, wired}), NetworkConnection::Wired);
    EXPECT_EQ(ConnectedInterface({wireless, wired})->name, "eth0");
    auto changed = [&](auto change) {
        NetworkInterface i = wired;
        change(i);
        return ConnectionOf({i});
    };
    EXPECT_EQ(changed([](auto& i) { i.isRunning = false; }), NetworkConnection::None);
    EXPECT_EQ(changed([](auto& i) { i.isUp = false; }), NetworkConnection::None);
    EXPECT_EQ(changed([](auto& i) { i.isLoopback = true; }), NetworkConnection::None);
    EXPECT_EQ(changed([](auto& i) { i.isVirtual = true; }), NetworkConnection::None);
    EXPECT_EQ(changed([](auto& i) { i.addresses = {{AddressFamily::IPv4, "169.254.1.1"}}; }),
              NetworkConnection::None);
    EXPECT_EQ(changed([](auto& i) { i.addresses = {{AddressFamily::IPv6, "2001:db8::1"}}; }),
              NetworkConnection::Wired);
    EXPECT_EQ(ConnectionOf({}), NetworkConnection::None);
}

TEST(OperatingSystemInfoTest, NamesTheSystemAsItsMakerDoesWithoutTheKernel) {
    Testing::TemporaryFolder folder;
    auto write = [&](const std::string& text) {
        std::ofstream(folder.Path() / "os-release") << text;
        return OperatingSystemInfo(folder.Path() / "os-release");
    };
    EXPECT_EQ(write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                    "VERSION_ID=\"12\"\nID=debian\n"),
              "Debian GNU/Linux 12");
    EXPECT_EQ(write("NAME=Arch Linux\nID=arch\n"), "Arch Linux");
    EXPECT_EQ(write("PRETTY_NAME='Some Linux'\n"), "Some Linux");
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(write("# nothing here\n"), names.sysname);
    EXPECT_EQ(OperatingSystemInfo(folder.Path() / "missing"), names.sysname);
    EXPECT_EQ(OperatingSystemInfo().find(names.release), std::string::npos) << OperatingSystemInfo();
    EXPECT_FALSE(OperatingSystemInfo().empty());
}

TEST(OperatingSystemInfoTest, TheMachinesNameIsItsPrettyHostNameOrItsHostName) {
    Testing::TemporaryFolder folder;
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(MachineName(folder.Path() / "missing"), host);
    std::ofstream(folder.Path() / "machine-info") << "PRETTY_HOSTNAME=\"Anna's laptop\"\nCHASSIS=laptop\n";
    EXPECT_EQ(MachineName(folder.Path() / "machine-info"), "Anna's laptop");
}

TEST(DesktopDeviceTest, LocalNetworkWhenAWiredOrWirelessLinkIsConnected) {
    DesktopDevice device("Okavel", {});
    EXPECT_EQ(device.InternetReachability(), ConnectionOf(ReadNetworkInterfaces()) != NetworkConnection::None
                                                 ? NetworkReachability::ReachableViaLocalAreaNetwork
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
