#include "platform/ui/Screen.h"
#include "platform/core/ProcessState.h"

namespace Okavel {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
} // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth = width;
    screenHeight = height;
}

namespace {
[[maybe_unused]] const bool screenReset = ProcessState::AddReset(ProcessState::Stage::Core, "screen size", [] {
    screenWidth = 1280;
    screenHeight = 720;
});
} // namespace

} // namespace Okavel
