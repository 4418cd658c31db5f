#include "platform/ui/SystemCursor.h"

namespace Okavel {

namespace {
bool cursorVisible = true;
} // namespace

bool SystemCursor::visible() {
    return cursorVisible;
}
void SystemCursor::SetVisible(bool value) {
    cursorVisible = value;
}

} // namespace Okavel
