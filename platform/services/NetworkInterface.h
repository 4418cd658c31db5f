#pragma once
// One network interface of the device as the operating system lists it, with
// its unicast addresses in the order they were reported.
#include <string>
#include <vector>

namespace Okavel {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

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
    std::vector<IpAddress> addresses;

    bool SupportsIPv4() const;
    // Empty when the interface has no IPv4 address.
    std::string FirstIPv4Address() const;
};

// The interfaces of this machine now, in the operating system's order.
std::vector<NetworkInterface> ReadNetworkInterfaces();

} // namespace Okavel
