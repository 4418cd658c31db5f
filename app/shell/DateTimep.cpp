#include "app/shell/DateTimep.h"

#include "app/shell/DateCulture.h"
#include "app/shell/LocalClock.h"
#include "app/shell/SessionKeys.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/KeyValueStore.h"

OKAVEL_REGISTER(DateTimep)

void DateTimep::Start() {
    auto& device = Okavel::Device::Current();
    // The system shows its own dialog; start-up does not wait for the answer.
    if (!device.HasPermission(kRecordAudioPermission)) device.RequestPermission(kRecordAudioPermission);

    const auto& culture = DateCulture::Current();
    dateTimeTextNow = culture.Format(LocalClock::Now());
    if (device.InternetReachability() != Okavel::NetworkReachability::NotReachable) {
        // Reaches the disk with the store's next save, like every other setting.
        Okavel::KeyValueStore::Default().SetString(SessionKeys::kDateTimeText, dateTimeTextNow);
        return;
    }
    CheckGracePeriod();
}

void DateTimep::CheckGracePeriod() {
    auto& store = Okavel::KeyValueStore::Default();
    dateTimeTextBefore = store.GetString(SessionKeys::kDateTimeText);
    if (dateTimeTextBefore.empty()) {
        Okavel::Log::Info("np");
        return;
    }
    const auto& culture = DateCulture::Current();
    auto now = culture.Parse(dateTimeTextNow);
    auto before = culture.Parse(dateTimeTextBefore);
    if (!now || !before) {
        // Typically the system language changed since the date was written. The
        // date stays, so the next online start replaces it.
        Okavel::Log::Warning(
            fmt::format("DateTimep: \"{}\" cannot be read as a {} date; grace period not checked",
                        dateTimeTextBefore, culture.Name().empty() ? "invariant" : culture.Name()));
        return;
    }
    DateTimeNow = *now;
    DateTimeBefore = *before;
    auto days = DateTimeNow.WholeDaysSince(DateTimeBefore);
    Okavel::Log::Info(fmt::format("dayCount: {}", days));
    if (days > kGraceDays) {
        store.DeleteKey(SessionKeys::kDateTimeText);
        if (fsm)
            fsm->SendEvent("logout");
        else
            Okavel::Log::Warning("DateTimep: no state machine to send \"logout\" to");
    }
}

void DateTimep::deletall() {
    Okavel::KeyValueStore::Default().DeleteKey(SessionKeys::kDateTimeText);
}
