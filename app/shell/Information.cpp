#include "app/shell/Information.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(Information)

namespace {

const char* ConnectionKind(Okavel::NetworkReachability reachability) {
    switch (reachability) {
    case Okavel::NetworkReachability::NotReachable:
        return "無連接網路";
    case Okavel::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "WiFi連接中";
    case Okavel::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "移動網路連接中";
    }
    return "";
}

} // namespace

void Information::Start() {
    auto& device = Okavel::Device::Current();
    std::string address;
    // In the system's order, loopback included: the first IPv4 address wins.
    for (const auto& networkInterface : device.NetworkInterfaces()) {
        if (!networkInterface.SupportsIPv4()) continue;
        address = networkInterface.FirstIPv4Address();
        if (!address.empty()) break;
    }
    if (address.empty()) return;
    if (!IP || !NetWoker || !DeviceSystem) {
        Okavel::Log::Warning("Information: the IP, NetWoker and DeviceSystem labels must all be set");
        return;
    }
    IP->text = address;
    NetWoker->text += ConnectionKind(device.InternetReachability());
    DeviceSystem->text = device.OperatingSystem();
}
