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

namespace {

// The stored date is read in the culture it was most likely written in: the
// current one, else any other the app writes dates in (the device's language may
// have changed since the last online start).
std::optional<LocalDateTime> ReadStoredDate(const std::string& text, const DateCulture& current) {
    if (auto date = current.Parse(text)) return date;
    for (const DateCulture* culture : {&DateCulture::ChineseTaiwan(), &DateCulture::ChineseMainland(),
                                       &DateCulture::EnglishUnitedStates(), &DateCulture::Invariant()}) {
        if (culture == &current) continue;
        if (auto date = culture->Parse(text)) return date;
    }
    return std::nullopt;
}

} // namespace

void DateTimep::CheckGracePeriod() {
    auto& store = Okavel::KeyValueStore::Default();
    dateTimeTextBefore = store.GetString(SessionKeys::kDateTimeText);
    if (dateTimeTextBefore.empty()) {
        Okavel::Log::Info("np");
        return;
    }
    const auto& culture = DateCulture::Current();
    auto now = culture.Parse(dateTimeTextNow);
    auto before = ReadStoredDate(dateTimeTextBefore, culture);
    if (!now || !before) {
        // A date no culture reads cannot prove the device was online lately, and
        // leaving the check undone would let a change of language skip it: the
        // period counts as over.
        Okavel::Log::Warning(fmt::format(
            "DateTimep: \"{}\" cannot be read as a date; the grace period is over", dateTimeTextBefore));
        SignOut(store);
        return;
    }
    DateTimeNow = *now;
    DateTimeBefore = *before;
    auto days = DateTimeNow.WholeDaysSince(DateTimeBefore);
    Okavel::Log::Info(fmt::format("dayCount: {}", days));
    if (days > kGraceDays) SignOut(store);
}

void DateTimep::SignOut(Okavel::KeyValueStore& store) {
    store.DeleteKey(SessionKeys::kDateTimeText);
    if (fsm)
        fsm->SendEvent("logout");
    else
        Okavel::Log::Warning("DateTimep: no state machine to send \"logout\" to");
}

void DateTimep::deletall() {
    Okavel::KeyValueStore::Default().DeleteKey(SessionKeys::kDateTimeText);
}
