// Any bytes as the model index: the library either opens, holding only entries
// whose folders hold models and leaving an index it reads back the same, or fails
// with its own error and sets the damaged file aside.
#include "FuzzScratch.h"

#include "platform/core/Errors.h"
#include "speech/core/ModelRepository.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path& Library() {
    static const fs::path library = [] {
        const fs::path folder = SpeechFuzz::Scratch("okavel-index-fuzz-");
        fs::create_directories(folder / "model" / "am");
        fs::create_directories(folder / "model" / "conf");
        std::ofstream(folder / "model" / "am" / "final.mdl") << "mdl";
        std::ofstream(folder / "model" / "conf" / "mfcc.conf") << "conf";
        return folder;
    }();
    return library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const fs::path index = Library() / Sprekto::Core::ModelRepository::ConfigFileName;
    std::error_code ignored;
    fs::remove(index.string() + ".damaged", ignored);
    std::ofstream(index, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try {
        Sprekto::Core::ModelRepository repository(Library().string());
        for (const auto& model : repository.Models())
            if (!Sprekto::Core::ModelRepository::HoldsValidModel(model.path)) std::abort();
        Sprekto::Core::ModelRepository again(Library().string());
        if (again.Models().size() != repository.Models().size()) std::abort();
    } catch (const Okavel::IOException&) {
        if (!fs::exists(index.string() + ".damaged")) std::abort();
    }
    return 0;
}
