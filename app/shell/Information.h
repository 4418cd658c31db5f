#pragma once
// The device-information panel: the first IPv4 address of the device, the kind
// of network connection after the label's own text, and the operating system.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class Information : public Okavel::Component {
    OKAVEL_COMPONENT(Information, Okavel::Component)
public:
    Okavel::Ref<Okavel::Text> IP;
    Okavel::Ref<Okavel::Text> NetWoker;
    Okavel::Ref<Okavel::Text> DeviceSystem;

    static void Describe(Okavel::TypeBuilder<Information>& t) {
        t.Field("IP", &Information::IP);
        t.Field("NetWoker", &Information::NetWoker);
        t.Field("DeviceSystem", &Information::DeviceSystem);
    }

protected:
    void Start() override;
};
