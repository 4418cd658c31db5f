#include "app/shell/Information.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(Information)

namespace {

const char* ConnectionKind(Okavel::NetworkConnection connection, Okavel::NetworkReachability reachability) {
    switch (connection) {
    case Okavel::NetworkConnection::Wired:
        return "有線網路";
    case Okavel::NetworkConnection::Wireless:
        return "Wi-Fi";
    case Okavel::NetworkConnection::None:
        break;
    }
    // A phone's mobile data has no interface that names itself; the system's
    // reachability does.
    return reachability == Okavel::NetworkReachability::ReachableViaCarrierDataNetwork ? "行動網路"
                                                                                       : "沒有網路";
}

} // namespace

void Information::Start() {
    if (!IP || !NetWoker || !DeviceSystem) {
        Okavel::Log::Warning("Information: the IP, NetWoker and DeviceSystem labels must all be set");
        return;
    }
    auto& device = Okavel::Device::Current();
    const auto interfaces = device.NetworkInterfaces();
    const auto* connected = Okavel::ConnectedInterface(interfaces);
    // Without a connection the address label keeps its scene text.
    if (connected && connected->SupportsIPv4()) IP->text = connected->FirstIPv4Address();
    NetWoker->text += ConnectionKind(Okavel::ConnectionOf(interfaces), device.InternetReachability());
    DeviceSystem->text = device.OperatingSystem();
    if (DeviceName) {
        auto name = device.DeviceName();
        if (!name.empty()) DeviceName->text += name;
    }
}
