#pragma once
// The model for a language: shipped zipped in the package archive under
// "assets/", unpacked once into the model library in the persistent data folder,
// tagged with the language and the archive's time, and found again by that tag on
// every later start. A newer archive no longer matches and is unpacked again.
#include "speech/components/LanguageModelPath.h"
#include "speech/components/ModelProvider.h"
#include "speech/components/ModelTag.h"
#include "speech/core/ModelInfo.h"
#include "speech/core/ModelRepository.h"

#include "platform/core/Task.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sprekto::Components {

class LanguageModelProvider : public ModelProvider {
    OKAVEL_COMPONENT(LanguageModelProvider, ModelProvider)
public:
    std::vector<LanguageModelPath> speechModels;
    bool setupOnLoad = false;
    LanguageId defaultLanguage = LanguageId::English;
    // The package archive, relative to the read-only data folder.
    std::string packageArchive = "okavel.obb";

    void Initialize();
    Okavel::Task<Okavel::Unit> InitializeAsync();
    void LoadLanguageModel(LanguageId language);
    Okavel::Task<Okavel::Unit> LoadLanguageModelAsync(LanguageId language);

    std::string PackagedLanguageModelPath(LanguageId language) const;
    std::string AbsoluteLanguageModelPath(LanguageId language) const;
    ModelTag CreateModelTagForLanguage(LanguageId language) const;
    bool TryFindModelInfoByModelTag(const ModelTag& tag, Core::ModelInfo& info) const;
    Core::ModelInfo InstallLanguageModel(LanguageId language);
    bool Supports(LanguageId language) const;

    // How far an unpacking has come, 0 to 1, or -1 when nothing is being unpacked.
    // Main thread; it looks at the files written so far.
    float InstallProgress() const;

    // Blocks until the background tasks started so far have ended, at most
    // `timeout`; false when they are still running. For tests and tools that must
    // not go on before a model is in; the frame loop never calls it.
    bool WaitForBackgroundWork(std::chrono::milliseconds timeout);

    const std::string& ObbPath() const { return _obbPath; }
    const std::string& StorageFolderPath() const { return _storageFolderPath; }

    static void Describe(Okavel::TypeBuilder<LanguageModelProvider>& t) {
        t.Field("speechModels", &LanguageModelProvider::speechModels);
        t.Field("setupOnLoad", &LanguageModelProvider::setupOnLoad);
        t.Field("defaultLanguage", &LanguageModelProvider::defaultLanguage);
        t.Field("packageArchive", &LanguageModelProvider::packageArchive);
    }

    ~LanguageModelProvider() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReadFolders();
    // Background work refers to this component, so it is waited for before the
    // component goes away; an unpack always ends.
    template <class F> Okavel::Task<Okavel::Unit> RunInBackground(F work);
    void WaitForBackgroundWork();

    std::string _obbPath;
    std::string _storageFolderPath;
    std::string _dataFolderPath;
    std::unique_ptr<Core::ModelRepository> _repository;
    // The running unpack, for InstallProgress.
    mutable std::mutex _installLock;
    std::string _installFolder;
    std::uint64_t _installBytes = 0;
    std::mutex _workLock;
    std::condition_variable _workDone;
    int _pendingWork = 0;
};

} // namespace Sprekto::Components
