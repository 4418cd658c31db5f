/*
 * Finds, unpacks and loads speech models, on the caller's thread or on the task pool. Initialize
 * comes first: it reads the folders and opens the repository, without which a load returns
 * quietly. A load builds a tag from the language and the archive's time, looks for it in the
 * repository, installs from the archive if nothing matches, and sets the model made from the
 * resulting folder. One lock guards the running unpack's folder and size, which InstallProgress
 * reads; another guards the count of background tasks, which destruction waits on.
 */
#include "speech/components/LanguageModelProvider.h"

#include "speech/core/ZipModelSource.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessTimeZone.h"
#include "platform/services/Device.h"

#include <fmt/format.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Sprekto::Components {

OKAVEL_REGISTER(LanguageModelProvider)

namespace {

// What the file system answers for a path that is not there: 1601-01-01 UTC.
constexpr std::int64_t MissingPathTime = -11644473600000LL;

// A file whose time cannot be read gives a fixed value instead of an exception, so a tag can still
// be made and compared.
std::int64_t LastWriteMilliseconds(const std::string& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error) return MissingPathTime;
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

// Bytes the archive declares for the files under `prefix`.
std::uint64_t DeclaredBytes(const std::string& archive, const std::string& prefix) {
    Okavel::PinProcessTimeZone();
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!zip) return 0;
    std::uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            continue;
        // The caller ends the prefix with "/", so files under "assets/en-us/" do not count towards
        // "assets/en/".
        if (std::string_view(stat.name).starts_with(prefix)) total += stat.size;
    }
    zip_discard(zip);
    return total;
}

// Runs while an unpack may be writing to the folder, so errors are not raised: a missing folder
// gives 0, a file whose size cannot be read is left out, and a failed step ends the walk with the
// sum so far.
std::uint64_t BytesUnder(const std::string& folder) {
    std::error_code error;
    std::uint64_t total = 0;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

} // namespace

void LanguageModelProvider::Awake() {
    ReadFolders();
    Okavel::Log::Info(fmt::format("LanguageModelProvider: read-only data folder {}", _dataFolderPath));
    if (!setupOnLoad) return;
    try {
        Initialize();
        LoadLanguageModel(defaultLanguage);
    } catch (const std::exception& error) {
        Okavel::Log::Error(error.what());
    }
    // An unsupported default language is logged and returns without an exception, so the model
    // itself is checked here as well.
    if (!Model()) Okavel::Log::Error("Failed to initialise model");
}

void LanguageModelProvider::ReadFolders() {
    // Without a device the paths stay as they were, empty at first, and Initialize then refuses to
    // go on.
    if (!Okavel::Device::HasCurrent()) return;
    auto& device = Okavel::Device::Current();
    _dataFolderPath = device.ReadOnlyDataPath().string();
    _storageFolderPath = device.PersistentDataPath().string();
    // Read again at initialisation: the scene or its owner may name another archive after loading.
    _obbPath = (device.ReadOnlyDataPath() / packageArchive).lexically_normal().string();
}

void LanguageModelProvider::Initialize() {
    ReadFolders();
    if (_storageFolderPath.empty()) throw Okavel::InvalidOperationException("No persistent data folder");
    fs::create_directories(_storageFolderPath);
    _repository = std::make_unique<Core::ModelRepository>(_storageFolderPath);
}

template <class F> Okavel::Task<Okavel::Unit> LanguageModelProvider::RunInBackground(F work) {
    {
        // Counted before the work is posted, so a wait begun right after this call already
        // includes it.
        std::lock_guard lock(_workLock);
        ++_pendingWork;
    }
    Okavel::Task<Okavel::Unit> task;
    Okavel::TaskPool::Shared().Post([this, task, work = std::move(work)]() mutable {
        try {
            work();
            task.SetValue(Okavel::Unit{});
        } catch (...) {
            // The exception travels in the task to whoever reads its outcome, and does not escape
            // into the pool's thread.
            task.SetError(std::current_exception());
        }
        // Counted down only once the task holds its outcome, so whoever waits
        // for the background work finds the task ready.
        std::lock_guard lock(_workLock);
        --_pendingWork;
        // Notified while the lock is held: a waiting destructor cannot go on and destroy the
        // condition variable until this thread has finished with it.
        _workDone.notify_all();
    });
    return task;
}

void LanguageModelProvider::WaitForBackgroundWork() {
    std::unique_lock lock(_workLock);
    _workDone.wait(lock, [this] { return _pendingWork == 0; });
}

bool LanguageModelProvider::WaitForBackgroundWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_workLock);
    return _workDone.wait_for(lock, timeout, [this] { return _pendingWork == 0; });
}

void LanguageModelProvider::OnDestroy() {
    WaitForBackgroundWork();
}

// Waits again for a component destroyed without OnDestroy; with no work pending it returns at
// once. The body runs before the members go, so the tasks still find them intact.
LanguageModelProvider::~LanguageModelProvider() {
    WaitForBackgroundWork();
}

Okavel::Task<Okavel::Unit> LanguageModelProvider::InitializeAsync() {
    return RunInBackground([this] { Initialize(); });
}

bool LanguageModelProvider::Supports(LanguageId language) const {
    for (const auto& entry : speechModels)
        if (entry.language == language) return true;
    return false;
}

void LanguageModelProvider::LoadLanguageModel(LanguageId language) {
    if (!_repository) return;
    if (!Supports(language)) {
        Okavel::Log::Error(LanguageName(language) + " Language not supported");
        return;
    }
    const ModelTag tag = CreateModelTagForLanguage(language);
    Core::ModelInfo info;
    // The install looks again under the library's lock and tags what it unpacks in
    // the same step: another process may have installed it meanwhile.
    if (!TryFindModelInfoByModelTag(tag, info)) info = InstallLanguageModel(language);
    // Reached only when the lookup or the install succeeded; if one throws, the model set before
    // stays. From LoadLanguageModelAsync this runs on a pool thread.
    SetModel(CreateModel(info.path));
}

// Let the task of InitializeAsync finish first: without a repository the load does nothing, yet
// its task ends as a success.
Okavel::Task<Okavel::Unit> LanguageModelProvider::LoadLanguageModelAsync(LanguageId language) {
    return RunInBackground([this, language] { LoadLanguageModel(language); });
}

// With two entries for a language the first one counts; with none the path is empty.
std::string LanguageModelProvider::PackagedLanguageModelPath(LanguageId language) const {
    for (const auto& entry : speechModels)
        if (entry.language == language) return entry.modelPath;
    return {};
}

std::string LanguageModelProvider::AbsoluteLanguageModelPath(LanguageId language) const {
    return (fs::path(_dataFolderPath) / PackagedLanguageModelPath(language)).string();
}

ModelTag LanguageModelProvider::CreateModelTagForLanguage(LanguageId language) const {
    // The models ship inside the archive, so a shipped update shows as the
    // archive's time; the folder holding it keeps its time when a file in it is replaced.
    return ModelTag{language, LastWriteMilliseconds(_obbPath)};
}

bool LanguageModelProvider::TryFindModelInfoByModelTag(const ModelTag& tag, Core::ModelInfo& info) const {
    if (!_repository) return false;
    for (const auto& model : _repository->Models())
        if (tag.Equals(model.tag)) {
            info = model;
            return true;
        }
    return false;
}

Core::ModelInfo LanguageModelProvider::InstallLanguageModel(LanguageId language) {
    // A modelPath of "models/en" becomes the entry "assets/models/en", whose files are summed
    // under "assets/models/en/".
    const std::string entry = "assets/" + PackagedLanguageModelPath(language);
    Core::ZipModelSource source(_obbPath, entry);
    {
        // Folder and size are set together before unpacking starts, so InstallProgress does not
        // pair one model's folder with another's size.
        std::lock_guard lock(_installLock);
        _installFolder = (fs::path(_storageFolderPath) / source.ModelName()).string();
        _installBytes = DeclaredBytes(_obbPath, entry + "/");
    }
    // Clears the folder on leaving, also when the install throws, so InstallProgress goes back to
    // -1. The size may stay, as it is not used while the folder is empty.
    struct EndOfInstall {
        LanguageModelProvider& self;
        ~EndOfInstall() {
            std::lock_guard lock(self._installLock);
            self._installFolder.clear();
        }
    } endOfInstall{*this};
    const ModelTag tag = CreateModelTagForLanguage(language);
    // The tag stored with the model is the one the search compares against, so a later lookup with
    // the same language and archive time finds it.
    return _repository->FindOrInstall(
        source, [&tag](const std::string& stored) { return tag.Equals(stored); }, tag.ToJson());
}

// Copies the two values under the lock and walks the disk after releasing it, so the installing
// thread is not held up. With 30 MB written of 120 MB declared the result is 0.25.
float LanguageModelProvider::InstallProgress() const {
    std::string folder;
    std::uint64_t total = 0;
    {
        std::lock_guard lock(_installLock);
        folder = _installFolder;
        total = _installBytes;
    }
    if (folder.empty()) return -1;
    // No size is known when the archive could not be opened or declares no bytes for the model;
    // this also avoids dividing by zero.
    if (total == 0) return 0;
    // Capped because the folder may hold more bytes than the archive declares for the model.
    return std::min(1.0f,
                    static_cast<float>(static_cast<double>(BytesUnder(folder)) / static_cast<double>(total)));
}

} // namespace Sprekto::Components
