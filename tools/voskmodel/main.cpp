// okavel_voskmodel FOLDER: writes the tone model that the speech tests decode.
#include "tools/voskmodel/ToneModel.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        Okavel::VoskModel::GenerateToneModel(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "okavel_voskmodel: %s\n", error.what());
        return 1;
    }
    return 0;
}
