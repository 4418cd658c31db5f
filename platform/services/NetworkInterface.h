#pragma once
// One network interface of the device as the operating system lists it, with
// its unicast addresses in the order they were reported.
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How the device is connected, as a person would name it.
enum class NetworkConnection { None, Wired, Wireless };

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
    AddressFamily family = AddressFamily::IPv4;
    std::string text; // dotted IPv4 or RFC 5952 IPv6 text
};

struct NetworkInterface {
    std::string name;
    std::string macAddress; // "aa:bb:cc:dd:ee:ff", empty when the interface has none
    bool isUp = false;
    bool isLoopback = false;
    bool isRunning = false;  // the link is there (a cable in, an access point joined)
    bool isWireless = false; // Wi-Fi
    bool isVirtual = false;  // made by software (bridges, tunnels, containers), no hardware of its own
    std::vector<IpAddress> addresses;

    bool SupportsIPv4() const;
    // Empty when the interface has no IPv4 address.
    std::string FirstIPv4Address() const;
    // A real link of this device to a network: up, running, on hardware, with
    // an address beyond the link-local ones every interface gives itself.
    bool IsConnected() const;
};

// The interfaces of this machine now, in the operating system's order.
std::vector<NetworkInterface> ReadNetworkInterfaces();
// Reads which interfaces are wireless or virtual from the kernel's
// /sys/class/net (or a folder laid out like it).
void ClassifyInterfaces(std::vector<NetworkInterface>& interfaces,
                        const std::filesystem::path& classNet = "/sys/class/net");
// Wired when any wired link is connected, else Wi-Fi when a wireless one is.
NetworkConnection ConnectionOf(const std::vector<NetworkInterface>& interfaces);
// The interface that connection goes through, or none.
const NetworkInterface* ConnectedInterface(const std::vector<NetworkInterface>& interfaces);

} // namespace Okavel
