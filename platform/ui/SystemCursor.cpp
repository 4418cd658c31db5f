#include "platform/ui/SystemCursor.h"

#include "platform/core/ProcessState.h"

namespace Okavel {

namespace {
bool cursorVisible = true;
[[maybe_unused]] const bool cursorReset =
    ProcessState::AddReset(ProcessState::Stage::Core, "system cursor", [] { cursorVisible = true; });
} // namespace

bool SystemCursor::visible() {
    return cursorVisible;
}
void SystemCursor::SetVisible(bool value) {
    cursorVisible = value;
}

} // namespace Okavel
