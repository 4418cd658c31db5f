// The desktop runner on its own: okavel-desktop-try --content DIR --scene NAME ...
#include "platform/desktop/RegisterTypes.h"
#include "platform/desktop/DesktopRunner.h"

int main(int argc, char** argv) {
    Okavel::Desktop::RegisterTypes();
    return Okavel::RunDesktop(argc, argv);
}
