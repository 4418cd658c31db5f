// Any entry names and any model folder: names normalise as documented, and
// unpacking an archive holding them either fails or writes only inside the target.
#include "FuzzScratch.h"

#include "platform/core/Errors.h"
#include "speech/core/ZipModelSource.h"
#include "speech/utils/Zip.h"

#include <unistd.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
    return SpeechFuzz::Scratch("okavel-entry-fuzz-");
}

void CheckNormalised(const std::string& name) {
    const std::string fixed = Sprekto::Utils::Zip::FixEntryName(name);
    // Empty must stay empty and other names must not become empty; a lone slash or backslash may
    // do either.
    if (name.empty() != fixed.empty() && name != "/" && name != "\\") std::abort();
    if (fixed.empty()) return;
    if (fixed.find('\\') != std::string::npos || fixed.back() != '/') std::abort();
    // A second pass must change nothing, except where the result starts with a slash.
    if (Sprekto::Utils::Zip::FixEntryName(fixed) != fixed && fixed.front() != '/') std::abort();
}

// Everything under the scratch folder must be the archive or inside the target.
void CheckNothingOutside(const fs::path& zip, const fs::path& target) {
    for (auto at = fs::recursive_directory_iterator(Scratch()); at != fs::recursive_directory_iterator();
         ++at) {
        const fs::path path = at->path();
        if (path == zip || path == target) continue;
        // Compares path text without resolving links. With target S/target, S/target/a gives "a"
        // and passes, while S/evil gives "../evil" and aborts.
        const auto relative = path.lexically_relative(target);
        if (relative.empty() || *relative.begin() == "..") std::abort();
    }
}

} // namespace

// Input: the model folder, then entry names, separated by newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Starts with one empty line, so lines[0], the model folder, exists even for empty input.
    // "m\na\nb" gives folder m and entries a and b. Reading stops once a sixteenth line begins,
    // which caps the entries at fifteen.
    std::vector<std::string> lines{""};
    for (size_t i = 0; i < size && lines.size() < 16; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += char(data[i]);
    }
    for (const auto& line : lines)
        CheckNormalised(line);
    // Without a newline there are no entry names, so nothing to unpack.
    if (lines.size() < 2) return 0;

    const fs::path zip = Scratch() / "names.zip";
    const fs::path target = Scratch() / "target";
    // Clears what the previous input unpacked, since the folder is shared by all runs in this
    // process.
    fs::remove_all(target);
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    for (size_t i = 1; i < lines.size(); ++i) {
        // Each entry's content is its own name. The buffers are borrowed, so lines must stay
        // unchanged until zip_close.
        zip_source_t* source = zip_source_buffer(archive, lines[i].data(), lines[i].size(), 0);
        // libzip takes over the source only when the add succeeds; a refused name is skipped and
        // its source freed here.
        if (zip_file_add(archive, lines[i].c_str(), source, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE) < 0)
            zip_source_free(source);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be released.
        zip_discard(archive);
        return 0;
    }
    try {
        // Refusing the archive with either exception below is an accepted outcome; any other
        // exception escapes and ends the run.
        Sprekto::Core::ZipModelSource(zip.string(), lines[0]).SaveTo(target.string());
    } catch (const Okavel::Exception&) {
    } catch (const fs::filesystem_error&) {
    }
    // Runs after a failed unpacking too, because files may have been written before the failure.
    CheckNothingOutside(zip, target);
    return 0;
}
