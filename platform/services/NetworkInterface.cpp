#include "platform/services/NetworkInterface.h"

#include "platform/core/Log.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace Okavel {

bool NetworkInterface::SupportsIPv4() const {
    return std::any_of(addresses.begin(), addresses.end(),
                       [](const IpAddress& a) { return a.family == AddressFamily::IPv4; });
}

std::string NetworkInterface::FirstIPv4Address() const {
    for (const auto& address : addresses)
        if (address.family == AddressFamily::IPv4) return address.text;
    return {};
}

bool NetworkInterface::IsConnected() const {
    if (!isUp || !isRunning || isLoopback || isVirtual) return false;
    return std::any_of(addresses.begin(), addresses.end(), [](const IpAddress& a) {
        if (a.family == AddressFamily::IPv4) return a.text.rfind("169.254.", 0) != 0;
        return a.text.rfind("fe80:", 0) != 0;
    });
}

namespace {

NetworkInterface& InterfaceNamed(std::vector<NetworkInterface>& list, const ifaddrs& entry) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.name == entry.ifa_name; });
    if (found != list.end()) return *found;
    auto& added = list.emplace_back();
    added.name = entry.ifa_name;
    added.isUp = (entry.ifa_flags & IFF_UP) != 0;
    added.isLoopback = (entry.ifa_flags & IFF_LOOPBACK) != 0;
    added.isRunning = (entry.ifa_flags & IFF_RUNNING) != 0;
    return added;
}

std::string MacText(const sockaddr_ll& link) {
    if (link.sll_halen == 0) return {};
    std::string text;
    for (int i = 0; i < link.sll_halen; ++i)
        text += fmt::format("{}{:02x}", i ? ":" : "", link.sll_addr[i]);
    // Loopback and tunnels report an all-zero hardware address, which names nothing.
    return text.find_first_not_of("0:") == std::string::npos ? std::string() : text;
}

std::string AddressText(const sockaddr* address) {
    char buffer[INET6_ADDRSTRLEN] = {};
    const void* raw =
        address->sa_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return inet_ntop(address->sa_family, raw, buffer, sizeof buffer) ? buffer : "";
}

} // namespace

std::vector<NetworkInterface> ReadNetworkInterfaces() {
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) {
        Log::Warning(fmt::format("The network interfaces cannot be listed: {}", std::strerror(errno)));
        return {};
    }
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(head, freeifaddrs);
    std::vector<NetworkInterface> list;
    for (const ifaddrs* entry = head; entry; entry = entry->ifa_next) {
        auto& interface = InterfaceNamed(list, *entry);
        if (!entry->ifa_addr) continue;
        switch (entry->ifa_addr->sa_family) {
        case AF_PACKET:
            interface.macAddress = MacText(*reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr));
            break;
        case AF_INET:
            interface.addresses.push_back({AddressFamily::IPv4, AddressText(entry->ifa_addr)});
            break;
        case AF_INET6:
            interface.addresses.push_back({AddressFamily::IPv6, AddressText(entry->ifa_addr)});
            break;
        default:
            break;
        }
    }
    ClassifyInterfaces(list);
    return list;
}

void ClassifyInterfaces(std::vector<NetworkInterface>& interfaces, const std::filesystem::path& classNet) {
    for (auto& interface : interfaces) {
        std::error_code error;
        const auto entry = classNet / interface.name;
        interface.isWireless = std::filesystem::exists(entry / "wireless", error) ||
                               std::filesystem::exists(entry / "phy80211", error);
        // The kernel files every software-made interface under devices/virtual;
        // one with hardware sits under its bus (pci, usb, virtio, ...).
        const auto target = std::filesystem::read_symlink(entry, error);
        interface.isVirtual =
            !error && target.generic_string().find("/devices/virtual/") != std::string::npos;
    }
}

NetworkConnection ConnectionOf(const std::vector<NetworkInterface>& interfaces) {
    const auto* connected = ConnectedInterface(interfaces);
    if (!connected) return NetworkConnection::None;
    return connected->isWireless ? NetworkConnection::Wireless : NetworkConnection::Wired;
}

const NetworkInterface* ConnectedInterface(const std::vector<NetworkInterface>& interfaces) {
    const NetworkInterface* wireless = nullptr;
    for (const auto& interface : interfaces) {
        if (!interface.IsConnected()) continue;
        if (!interface.isWireless) return &interface;
        if (!wireless) wireless = &interface;
    }
    return wireless;
}

} // namespace Okavel
