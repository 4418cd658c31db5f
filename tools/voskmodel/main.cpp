// okavel_voskmodel FOLDER [--runtime-graph]: writes the tone model that the speech
// tests decode; with --runtime-graph, one on which libvosk accepts grammars.
#include "tools/voskmodel/ToneModel.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("usage: %s FOLDER [--runtime-graph]\n"
                    "Writes the small test recognition model (tone-numbered pinyin) into FOLDER.\n"
                    "  --runtime-graph  build the graph the recognizer composes at run time\n"
                    "  --help           this text\n",
                    argv[0]);
        return 0;
    }
    const bool runtime = argc == 3 && std::string_view(argv[2]) == "--runtime-graph";
    if (argc != 2 && !runtime) {
        std::fprintf(stderr, "usage: %s FOLDER [--runtime-graph]\n", argv[0]);
        return 2;
    }
    try {
        Okavel::VoskModel::GenerateToneModel(argv[1], runtime ? Okavel::VoskModel::ToneGraph::Runtime
                                                              : Okavel::VoskModel::ToneGraph::Static);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "okavel_voskmodel: %s\n", error.what());
        return 1;
    }
    return 0;
}
