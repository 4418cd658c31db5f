#include "app/shell/yyyymmdd.h"

#include "app/shell/DateCulture.h"

#include "platform/core/Log.h"

OKAVEL_REGISTER(yyyymmdd)

void yyyymmdd::Judge() {
    auto parsed = DateCulture::Current().Parse(strDate);
    if (parsed) dtDate = *parsed;
    if (!fsm) {
        Okavel::Log::Warning("yyyymmdd: no state machine to answer");
        return;
    }
    fsm->SendEvent(parsed ? "correct" : "wrong");
}
