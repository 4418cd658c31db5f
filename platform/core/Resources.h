#pragma once
// Packaged content, loaded by a path without extension relative to the content
// folder ("sounds/ding" finds sounds/ding.wav or .ogg, whatever loaders exist).
// Each asset type registers a loader with its file extensions; a lookup that
// finds nothing yields null. LoadAll lists a folder and its subfolders in
// byte order of the relative path, so the order never depends on the disk.
//
// Loaded assets are cached under a memory budget: a loader may tell how many
// bytes an asset holds, and when the cache grows past the budget the assets
// no scene or script holds any more are released, least recently asked for
// first. An asset still in use is never released, whatever the budget.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Okavel {

class Resources {
public:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    using ErasedSize = std::function<size_t(const void*)>;
    static constexpr size_t defaultMemoryBudget = size_t{256} << 20;

    // Forgets every cached asset.
    static void SetRoot(const std::filesystem::path& root);
    // Moves to another content folder of the same app (a scene of another
    // area) and keeps the cache: assets are kept by the folders they were
    // found from, so moving back and forth between screens loads nothing twice.
    static void SwitchRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // A folder of assets every content folder shares (an app's buttons and
    // sounds): a path not found under Root() is looked for there. Empty: none.
    static void SetSharedRoot(const std::filesystem::path& root);

    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const std::filesystem::path&)> load,
                               std::function<size_t(const T&)> bytes = {}) {
        ErasedSize size;
        if (bytes) size = [bytes](const void* a) { return bytes(*static_cast<const T*>(a)); };
        RegisterErased(
            std::type_index(typeid(T)), std::move(extensions),
            [load](const std::filesystem::path& p) { return std::static_pointer_cast<void>(load(p)); },
            std::move(size));
    }

    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : LoadAllErased(std::type_index(typeid(T)), folder))
            out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }
    // The paths LoadAll would load, in its order, whether or not each loads:
    // what callers index by position, so that one damaged file moves no other.
    template <class T> static std::vector<std::string> ListAll(const std::string& folder) {
        return ListAll(std::type_index(typeid(T)), folder);
    }
    static std::vector<std::string> ListAll(std::type_index type, const std::string& folder);
    // The file a path resolves to for a type, if any.
    static std::filesystem::path Locate(std::type_index type, const std::string& path);

    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
    static std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, const std::string& folder);
    static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load,
                               ErasedSize bytes = {});
    static void ClearCache();

    static void SetMemoryBudget(size_t bytes);
    static size_t MemoryBudget();
    // Bytes the cached assets hold, as their loaders count them.
    static size_t CachedBytes();
    static size_t CachedCount();
    // Releases every cached asset nothing else holds (a scene change, a low-memory warning).
    static void UnloadUnusedAssets();
};

} // namespace Okavel
