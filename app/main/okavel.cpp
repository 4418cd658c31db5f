// The desktop app: a window on its start screen (or the scene asked for), with
// the sound card, the microphone and decoded video; or, with --screenshot, one
// frame rendered off screen to PNG. Run from anywhere: it finds its content and
// settings itself.
#include "app/main/OkavelProgram.h"

int main(int argc, char** argv) {
    return RunOkavel(argc, argv);
}
