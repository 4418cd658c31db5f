// The desktop runner on its own: okavel-desktop-try --content DIR --scene NAME ...
#include "platform/desktop/DesktopRunner.h"

int main(int argc, char** argv) {
    return Okavel::RunDesktop(argc, argv);
}
