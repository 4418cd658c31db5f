// The device-information panel, on this machine's real interfaces and on lists
// the test sets.
#include "ShellFixture.h"

#include "app/shell/Information.h"

#include "platform/services/OperatingSystemInfo.h"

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
        panel->IP = ip = label("IP", "IP");
        panel->NetWoker = kind = label("NetWoker", "網路：");
        panel->DeviceSystem = system = label("DeviceSystem", "系統");
        return panel;
    }
    static Okavel::NetworkInterface Interface(std::string name, std::vector<Okavel::IpAddress> addresses,
                                              bool loopback = false) {
        Okavel::NetworkInterface i;
        i.name = std::move(name);
        i.isUp = true;
        i.isLoopback = loopback;
        i.addresses = std::move(addresses);
        return i;
    }

    Okavel::Text* ip = nullptr;
    Okavel::Text* kind = nullptr;
    Okavel::Text* system = nullptr;
};

TEST_F(InformationPanel, ShowsThisMachinesFirstIPv4AddressAndItsSystem) {
    auto interfaces = Okavel::ReadNetworkInterfaces();
    std::string expected;
    for (const auto& i : interfaces)
        if (i.SupportsIPv4() && expected.empty()) expected = i.FirstIPv4Address();
    ASSERT_FALSE(expected.empty()) << "this machine has at least its loopback address";
    Panel();
    engine->Step(1.0 / 60);
    EXPECT_EQ(ip->text, expected);
    EXPECT_EQ(kind->text, "網路：WiFi連接中");
    EXPECT_EQ(system->text, Okavel::OperatingSystemInfo());
}

TEST_F(InformationPanel, WalksInterfacesInOrderAndNamesTheConnection) {
    using Okavel::AddressFamily;
    device->SetNetworkInterfaces({
        Interface("wlan0", {{AddressFamily::IPv6, "fe80::1"}}),
        Interface("lo", {{AddressFamily::IPv6, "::1"}, {AddressFamily::IPv4, "127.0.0.1"}}, true),
        Interface("rmnet0", {{AddressFamily::IPv4, "10.0.0.7"}}),
    });
    device->SetOperatingSystem("Android OS 13 / API-33");
    struct Case {
        Okavel::NetworkReachability reachability;
        const char* kind;
    } cases[] = {{Okavel::NetworkReachability::NotReachable, "網路：無連接網路"},
                 {Okavel::NetworkReachability::ReachableViaLocalAreaNetwork, "網路：WiFi連接中"},
                 {Okavel::NetworkReachability::ReachableViaCarrierDataNetwork, "網路：移動網路連接中"}};
    for (const auto& c : cases) {
        device->SetInternetReachability(c.reachability);
        Panel();
        engine->Step(1.0 / 60);
        EXPECT_EQ(ip->text, "127.0.0.1");
        EXPECT_EQ(kind->text, c.kind);
        EXPECT_EQ(system->text, "Android OS 13 / API-33");
    }
}

TEST_F(InformationPanel, WithoutAnIPv4AddressEveryLabelKeepsItsSceneText) {
    device->SetInternetReachability(Okavel::NetworkReachability::NotReachable);
    device->SetNetworkInterfaces(
        {Interface("wlan0", {{Okavel::AddressFamily::IPv6, "fe80::1"}}), Interface("eth0", {})});
    Panel();
    engine->Step(1.0 / 60);
    EXPECT_EQ(ip->text, "IP");
    EXPECT_EQ(kind->text, "網路：");
    EXPECT_EQ(system->text, "系統");
}

} // namespace
} // namespace ShellTesting
