#include "app/shell/AccountServerChoice.h"

#include "app/shell/ShellSettings.h"

#include "platform/core/StateMachine.h"

namespace AccountServerChoice {

std::string MainlandEndpoint(const std::string& path) {
    return ShellSettings::Endpoint(ShellSettings::Current().mainlandServer, path);
}

std::string TaiwanEndpoint(const std::string& path) {
    return ShellSettings::Endpoint(ShellSettings::Current().taiwanServer, path);
}

std::string ChosenEndpoint(const std::string& path) {
    bool taiwan = Okavel::StateMachine::Globals().GetBool("APPLanguageTW");
    return taiwan ? TaiwanEndpoint(path) : MainlandEndpoint(path);
}

} // namespace AccountServerChoice
