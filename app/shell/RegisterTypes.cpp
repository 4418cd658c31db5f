#include "app/shell/RegisterTypes.h"

#include "platform/ui/RegisterTypes.h"

#include "app/shell/DateTimep.h"
#include "app/shell/EnumList.h"
#include "app/shell/GotoScene.h"
#include "app/shell/Information.h"
#include "app/shell/Open_url.h"
#include "app/shell/ProcessStar.h"
#include "app/shell/SavedSession.h"
#include "app/shell/SignInForm.h"
#include "app/shell/SignOutRetry.h"
#include "app/shell/SleepNever.h"
#include "app/shell/json.h"
#include "app/shell/json_acc.h"
#include "app/shell/json_logOut.h"
#include "app/shell/json_token.h"
#include "app/shell/keyboard.h"
#include "app/shell/md5.h"
#include "app/shell/showkeyboard.h"
#include "app/shell/test.h"
#include "app/shell/timestamp.h"
#include "app/shell/yyyymmdd.h"

namespace AppShell {

void RegisterTypes() {
    Okavel::Ui::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        ::DateTimep,
        ::EnumList,
        ::GotoScene,
        ::Information,
        ::Open_url,
        ::ProcessStar,
        ::SavedSession,
        ::SignInForm,
        ::SignOutRetry,
        ::SleepNever,
        ::json,
        ::json_acc,
        ::json_logOut,
        ::json_token,
        ::keyboard,
        ::md5,
        ::showkeyboard,
        ::test,
        ::timestamp,
        ::yyyymmdd>();
}

} // namespace AppShell
