#include "app/shell/SavedSession.h"

#include "app/shell/AccountReply.h"
#include "app/shell/SessionKeys.h"

#include "platform/services/KeyValueStore.h"

OKAVEL_REGISTER(SavedSession)

void SavedSession::Check() {
    bool signedIn =
        Okavel::KeyValueStore::Default().GetInt(SessionKeys::kSaveAccount) == SessionKeys::kSignedIn;
    AccountReply::Send(fsm.Get(), "SavedSession", signedIn ? "SignedIn" : "SignedOut");
}
