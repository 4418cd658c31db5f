// The device-information panel, on this machine's real interfaces and on lists
// the test sets.
#include "ShellFixture.h"

#include "app/shell/Information.h"

#include "platform/services/OperatingSystemInfo.h"

#include <sys/utsname.h>

namespace ShellTesting {
namespace {

class InformationPanel : public ShellFixture {
protected:
    Information* Panel() {
        auto* panel = Place<Information>("Panel");
        auto label = [&](const char* name, const char* text) {
            auto* t = engine->CreateObject(name)->AddComponent<Okavel::Text>();
            t->text = text;
            return t;
        };
        panel->IP = ip = label("IP", "—");
        panel->NetWoker = kind = label("NetWoker", "網路：");
        panel->DeviceSystem = system = label("DeviceSystem", "系統");
        panel->DeviceName = name = label("DeviceName", "名稱：");
        return panel;
    }
    static Okavel::NetworkInterface Interface(std::string name, std::vector<Okavel::IpAddress> addresses,
                                              bool wireless = false) {
        Okavel::NetworkInterface i;
        i.name = std::move(name);
        i.isUp = i.isRunning = true;
        i.isWireless = wireless;
        i.addresses = std::move(addresses);
        return i;
    }
    static Okavel::NetworkInterface Loopback() {
        auto i = Interface("lo", {{Okavel::AddressFamily::IPv4, "127.0.0.1"}});
        i.isLoopback = true;
        return i;
    }
    static Okavel::NetworkInterface Virtual(std::string name, std::string address) {
        auto i = Interface(std::move(name), {{Okavel::AddressFamily::IPv4, std::move(address)}});
        i.isVirtual = true;
        return i;
    }

    Okavel::Text* ip = nullptr;
    Okavel::Text* kind = nullptr;
    Okavel::Text* system = nullptr;
    Okavel::Text* name = nullptr;
};

TEST_F(InformationPanel, ShowsThisMachineAsItsOwnerKnowsIt) {
    const auto interfaces = Okavel::ReadNetworkInterfaces();
    Panel();
    engine->Step(1.0 / 60);
    EXPECT_EQ(system->text, Okavel::OperatingSystemInfo());
    utsname kernel{};
    ASSERT_EQ(uname(&kernel), 0);
    EXPECT_EQ(system->text.find(kernel.release), std::string::npos) << "no kernel version: " << system->text;
    EXPECT_EQ(name->text, "名稱：" + Okavel::MachineName());
    const auto* connected = Okavel::ConnectedInterface(interfaces);
    EXPECT_NE(ip->text, "127.0.0.1");
    if (connected) {
        EXPECT_EQ(ip->text, connected->FirstIPv4Address());
        EXPECT_EQ(kind->text, connected->isWireless ? "網路：Wi-Fi" : "網路：有線網路");
    } else {
        EXPECT_EQ(kind->text, "網路：沒有網路");
    }
}

TEST_F(InformationPanel, NamesTheConnectionTheDeviceReallyHas) {
    using Okavel::AddressFamily;
    using Okavel::NetworkReachability;
    device->SetOperatingSystem("Android 14");
    device->SetDeviceName("小明的平板");
    auto down = Interface("eth1", {{AddressFamily::IPv4, "10.1.1.1"}});
    down.isRunning = false; // no cable in
    struct Case {
        const char* what;
        std::vector<Okavel::NetworkInterface> interfaces;
        NetworkReachability reachability;
        const char* kind;
        const char* address;
    } cases[] = {
        {"a cable",
         {Loopback(), Interface("eth0", {{AddressFamily::IPv4, "192.168.1.20"}})},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "網路：有線網路",
         "192.168.1.20"},
        {"Wi-Fi",
         {Loopback(), Interface("wlan0", {{AddressFamily::IPv4, "192.168.1.21"}}, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "網路：Wi-Fi",
         "192.168.1.21"},
        {"a cable beats Wi-Fi",
         {Interface("wlan0", {{AddressFamily::IPv4, "192.168.1.21"}}, true),
          Interface("eth0", {{AddressFamily::IPv4, "192.168.1.20"}})},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "網路：有線網路",
         "192.168.1.20"},
        {"Wi-Fi over IPv6 only",
         {Interface("wlan0", {{AddressFamily::IPv6, "2001:db8::5"}}, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork,
         "網路：Wi-Fi",
         "—"},
        {"loopback and a container bridge",
         {Loopback(), Virtual("docker0", "172.17.0.1")},
         NetworkReachability::NotReachable,
         "網路：沒有網路",
         "—"},
        {"a link-local address only",
         {Interface("eth0", {{AddressFamily::IPv4, "169.254.3.4"}, {AddressFamily::IPv6, "fe80::1"}})},
         NetworkReachability::NotReachable,
         "網路：沒有網路",
         "—"},
        {"a cable out", {Loopback(), down}, NetworkReachability::NotReachable, "網路：沒有網路", "—"},
        {"mobile data",
         {Loopback(), Virtual("rmnet_data0", "10.0.0.7")},
         NetworkReachability::ReachableViaCarrierDataNetwork,
         "網路：行動網路",
         "—"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device->SetNetworkInterfaces(c.interfaces);
        device->SetInternetReachability(c.reachability);
        Panel();
        engine->Step(1.0 / 60);
        EXPECT_EQ(kind->text, c.kind);
        EXPECT_EQ(ip->text, c.address);
        EXPECT_EQ(system->text, "Android 14");
        EXPECT_EQ(name->text, "名稱：小明的平板");
    }
}

} // namespace
} // namespace ShellTesting
