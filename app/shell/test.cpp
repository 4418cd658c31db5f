#include "app/shell/test.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(test)

void test::Start() {
    auto identifier = Okavel::Device::Current().UniqueIdentifier();
    if (fsm) fsm->Variables().SetString("LogString", "ID:" + identifier + "帳號:" + ownaccount);
    Okavel::Log::Info(identifier);
}
