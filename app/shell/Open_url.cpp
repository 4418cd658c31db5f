#include "app/shell/Open_url.h"

#include "app/shell/ShellSettings.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(Open_url)

void Open_url::Enter() {
    const auto& site = ShellSettings::Current().webSite;
    if (!Okavel::Device::Current().OpenUrl(site))
        Okavel::Log::Info("Open_url: the browser could not be started");
}
