#pragma once
// The device-information panel, as a parent reads it: the device's name, its
// operating system, how it is connected (wired, Wi-Fi, mobile data or not at
// all) and the address it is reached at there. The name and the connection
// follow their labels' own texts.
// Loopback and software-made interfaces are no connection of the device's.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class Information : public Okavel::Component {
    OKAVEL_COMPONENT(Information, Okavel::Component)
public:
    Okavel::Ref<Okavel::Text> IP;
    Okavel::Ref<Okavel::Text> NetWoker;
    Okavel::Ref<Okavel::Text> DeviceSystem;
    Okavel::Ref<Okavel::Text> DeviceName;

    static void Describe(Okavel::TypeBuilder<Information>& t) {
        t.Field("IP", &Information::IP);
        t.Field("NetWoker", &Information::NetWoker);
        t.Field("DeviceSystem", &Information::DeviceSystem);
        t.Field("DeviceName", &Information::DeviceName);
    }

protected:
    void Start() override;
};
