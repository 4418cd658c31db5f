/*
 * Finds content files, loads them through the loader registered for their type and keeps the
 * results in a cache bounded by a byte budget. Loaders, roots, cache and remembered failures share
 * one process-wide State behind one mutex. A load builds a key from the type, both folders and the
 * path, tries the cache, then locates the file, runs the loader, stores the asset and trims. A
 * type's loader must be registered first, or its lookups come back empty.
 */
#include "platform/core/Resources.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace Okavel {

namespace fs = std::filesystem;

namespace {
struct Loader {
    std::vector<std::string> extensions;
    Resources::ErasedLoader load;
    Resources::ErasedSize bytes;
};
struct Cached {
    std::shared_ptr<void> asset;
    size_t bytes = 0;
    // The value of State::uses at the last request: a counter rather than a clock, so no two
    // requests tie.
    unsigned long long lastUse = 0;
};
// A file that would not load, as it was then: asked for again unchanged, it is
// not read (and decoded, and logged) a second time.
struct Failed {
    fs::path file;
    std::uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const Failed&) const = default;
};
// Yields nothing when size or time can't be read; such a failure is not remembered, and the file
// is tried again on the next request.
std::optional<Failed> StampOf(const fs::path& file) {
    std::error_code ec;
    Failed stamp{file, fs::file_size(file, ec), {}};
    if (ec) return std::nullopt;
    stamp.written = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return stamp;
}
struct State {
    // Recursive because locked methods call each other (LoadErased calls Locate, which calls
    // Root), and a loader running under the lock may load further resources on the same thread.
    std::recursive_mutex mutex;
    std::optional<fs::path> root;
    fs::path shared;
    std::map<std::type_index, Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, Cached> cache;
    std::map<std::pair<std::type_index, std::string>, Failed> failed;
    size_t budget = Resources::defaultMemoryBudget;
    size_t cachedBytes = 0;
    unsigned long long uses = 0;
};
State& TheState() {
    static State s;
    return s;
}
// Oldest first, only what the cache alone holds, until the cache fits.
void Trim(State& s, size_t budget) {
    // With a budget of 100 and unheld assets of 40, 50 and 30 bytes, oldest first, the total of
    // 120 drops to 80 and the loop stops.
    while (s.cachedBytes > budget) {
        auto oldest = s.cache.end();
        // A use count of 1 means the cache's own pointer is the last one.
        for (auto it = s.cache.begin(); it != s.cache.end(); ++it)
            if (it->second.asset.use_count() == 1 &&
                (oldest == s.cache.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        // Everything left is in use, so the cache stays over budget until a later trim.
        if (oldest == s.cache.end()) return;
        s.cachedBytes -= oldest->second.bytes;
        s.cache.erase(oldest);
    }
}

// The caller holds the mutex. The byte total must be zeroed together with the map; assets held
// elsewhere live on but are no longer counted. Loaders and budget stay.
void ClearLocked(State& s) {
    s.cache.clear();
    s.failed.clear();
    s.cachedBytes = 0;
}
} // namespace

void Resources::SetRoot(const fs::path& root) {
    std::lock_guard lock(TheState().mutex);
    TheState().root = root;
    ClearLocked(TheState());
}

void Resources::SwitchRoot(const fs::path& root) {
    std::lock_guard lock(TheState().mutex);
    TheState().root = root;
}

void Resources::SetSharedRoot(const fs::path& root) {
    std::lock_guard lock(TheState().mutex);
    TheState().shared = root;
    ClearLocked(TheState());
}

fs::path Resources::Root() {
    std::lock_guard lock(TheState().mutex);
    if (TheState().root) return *TheState().root;
    // With no root set, the running engine decides; without an engine the folder is relative to
    // the working directory.
    return Engine::HasCurrent() ? Engine::Current().ContentRoot() : fs::path("content");
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load,
                               ErasedSize bytes) {
    std::lock_guard lock(TheState().mutex);
    // Replaces an earlier loader of the type; assets it already cached stay.
    TheState().loaders[type] = Loader{std::move(extensions), std::move(load), std::move(bytes)};
}

namespace {
// A resource path relative to the content folder, or empty for one that is
// absolute or climbs out of it.
fs::path InsideContent(const std::string& path) {
    // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, while
    // "a/../b" becomes "b" and passes.
    fs::path rel = fs::path(path).lexically_normal();
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
    if (!rel.empty() && (*rel.begin() == ".." || *rel.begin() == ".")) return {};
    return rel;
}
} // namespace

fs::path Resources::Locate(std::type_index type, const std::string& path) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    auto it = s.loaders.find(type);
    if (it == s.loaders.end() || path.empty()) return {};
    fs::path rel = InsideContent(path);
    if (rel.empty()) return {};
    // The folder is the outer loop, so a file in the content folder with any of the extensions
    // wins over one in the shared folder.
    for (const fs::path& folder : {Root(), s.shared}) {
        if (folder.empty()) continue;
        for (auto& ext : it->second.extensions) {
            // The extension is appended, not substituted, so a dot in the name survives: "v1.2"
            // becomes "v1.2.wav".
            fs::path candidate = folder / (rel.string() + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // The same relative path names another file under another content folder.
    auto key = std::make_pair(type, Root().generic_string() + '\n' + s.shared.generic_string() + '\n' + path);
    // A hit never looks at the disk, so a changed file is seen only after its entry has left the
    // cache.
    if (auto c = s.cache.find(key); c != s.cache.end()) {
        c->second.lastUse = ++s.uses;
        return c->second.asset;
    }
    fs::path file = Locate(type, path);
    if (file.empty()) return nullptr;
    // Taken before the loader runs: if the file is rewritten meanwhile, the stored stamp no longer
    // matches and the next request tries again.
    const auto stamp = StampOf(file);
    if (auto f = s.failed.find(key); f != s.failed.end() && stamp && f->second == *stamp) return nullptr;
    std::shared_ptr<void> asset;
    const Loader& loader = s.loaders.at(type);
    try {
        asset = loader.load(file);
    } catch (const std::exception& e) {
        Log::Error("Resource '" + path + "' could not be read: " + e.what());
    }
    // Reached both when the loader threw and when it returned null.
    if (!asset) {
        if (stamp) s.failed[key] = *stamp;
        return asset;
    }
    s.failed.erase(key);
    size_t bytes = loader.bytes ? loader.bytes(asset.get()) : 0;
    s.cache[key] = Cached{asset, bytes, ++s.uses};
    s.cachedBytes += bytes;
    // The local pointer is a second holder, so the asset just loaded can't be trimmed here even if
    // it alone exceeds the budget.
    Trim(s, s.budget);
    return asset;
}

std::vector<std::string> Resources::ListAll(std::type_index type, const std::string& folder) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    auto it = s.loaders.find(type);
    if (it == s.loaders.end()) return names;
    // The whole content folder is "" (or "."); nothing above it is ever walked.
    const bool whole = folder.empty() || fs::path(folder).lexically_normal() == ".";
    // InsideContent gives an empty path for "." as well as for refused folders, so the
    // whole-folder case is settled beforehand.
    fs::path inside = whole ? fs::path() : InsideContent(folder);
    if (!whole && inside.empty()) return names;
    fs::path base = Root() / inside;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return names;
    for (auto& entry : fs::recursive_directory_iterator(base, ec)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        auto& exts = it->second.extensions;
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        auto rel = fs::relative(entry.path(), Root(), ec);
        // "sounds/ding.wav" and "sounds/ding.ogg" both become "sounds/ding", the form LoadErased
        // takes.
        auto relNoExt = rel.parent_path() / rel.stem();
        names.push_back(relNoExt.generic_string());
    }
    std::sort(names.begin(), names.end());
    // Drops only neighbouring duplicates, so it relies on the sort above.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllErased(std::type_index type, const std::string& folder) {
    std::vector<std::shared_ptr<void>> out;
    // Files that fail to load are skipped, so positions here may not match those in ListAll.
    for (auto& n : ListAll(type, folder))
        if (auto a = LoadErased(type, n)) out.push_back(a);
    return out;
}

void Resources::ClearCache() {
    std::lock_guard lock(TheState().mutex);
    ClearLocked(TheState());
}

void Resources::SetMemoryBudget(size_t bytes) {
    std::lock_guard lock(TheState().mutex);
    TheState().budget = bytes;
    // Lowering the budget takes effect at once.
    Trim(TheState(), bytes);
}

size_t Resources::MemoryBudget() {
    std::lock_guard lock(TheState().mutex);
    return TheState().budget;
}

size_t Resources::CachedBytes() {
    std::lock_guard lock(TheState().mutex);
    return TheState().cachedBytes;
}

size_t Resources::CachedCount() {
    std::lock_guard lock(TheState().mutex);
    return TheState().cache.size();
}

// Ignores the budget and leaves the remembered failures alone.
void Resources::UnloadUnusedAssets() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        if (it->second.asset.use_count() > 1) {
            ++it;
            continue;
        }
        s.cachedBytes -= it->second.bytes;
        it = s.cache.erase(it);
    }
}

} // namespace Okavel
