#include "app/shell/ProcessStar.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"

OKAVEL_REGISTER(ProcessStar)

void ProcessStar::ProcessStart() {
    // Without the companion app nothing opens; the learner sees no change.
    if (!Okavel::Device::Current().OpenUrl(kCompanionUrl))
        Okavel::Log::Info("ProcessStar: the companion app could not be opened");
}
