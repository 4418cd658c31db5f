#pragma once
// Runs once when its scene starts: asks for the microphone permission the
// speech and recording screens need, and enforces the offline grace period. An
// online start records the local time; an offline start more than 180 whole
// days after the last online one sends "logout".
#include "app/shell/LocalDateTime.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"

#include <string>

namespace Okavel {
class KeyValueStore;
}

class DateTimep : public Okavel::Component {
    OKAVEL_COMPONENT(DateTimep, Okavel::Component)
public:
    static constexpr const char* kRecordAudioPermission = "android.permission.RECORD_AUDIO";
    static constexpr int kGraceDays = 180;

    Okavel::Ref<Okavel::StateMachine> fsm;

    void deletall();

    static void Describe(Okavel::TypeBuilder<DateTimep>& t) {
        t.Field("fsm", &DateTimep::fsm);
        t.Operation("deletall", &DateTimep::deletall);
    }

protected:
    void Start() override;

private:
    void CheckGracePeriod();
    void SignOut(Okavel::KeyValueStore& store);

    std::string dateTimeTextNow;
    std::string dateTimeTextBefore;
    LocalDateTime DateTimeNow;
    LocalDateTime DateTimeBefore;
};
