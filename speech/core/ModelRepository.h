#pragma once
// The model library: one folder per installed model plus the index ".models.json".
// Everything that goes wrong is raised to the caller with a fixed English message;
// the index on disk and the list in memory agree after every call that succeeds.
// Several processes may share one library: every call works under the library's
// lock on the index as it is on disk, so no one's entries are lost. A damaged
// index fails the construction once and is set aside as ".models.json.damaged".
#include "speech/core/IModelSource.h"
#include "speech/core/ModelInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Sprekto::Core {

class ModelRepository {
public:
    static constexpr const char* DefaultModelName = "Model";
    static constexpr const char* ConfigFileName = ".models.json";

    explicit ModelRepository(const std::string& libraryPath);

    const std::vector<ModelInfo>& Models() const { return _models; }
    ModelInfo InstallModel(IModelSource& modelSource);
    // The model whose tag `matches`, or else one installed from `modelSource` and
    // tagged `tag`: looking, unpacking and writing the index are one step under
    // the library's lock, so of two first starts on one library (two processes,
    // or two loads in one) the second waits and finds the first's model.
    ModelInfo FindOrInstall(IModelSource& modelSource, const std::function<bool(const std::string&)>& matches,
                            const std::string& tag);
    ModelInfo AddExistingModel(const std::string& modelPath, const std::string& modelName);
    void SetTag(const std::string& id, const std::string& tag);
    void SetName(const std::string& id, const std::string& name);
    // Drops the entry; the model's folder stays on disk.
    void Remove(const std::string& id);

    static bool HoldsValidModel(const std::string& folder);

private:
    std::vector<ModelInfo> ReadIndex() const;
    [[noreturn]] void SetAsideDamagedIndex() const;
    void Rewrite(const std::vector<ModelInfo>& models) const;
    static ModelInfo& Find(std::vector<ModelInfo>& models, const std::string& id);
    template <typename Change> void Update(Change&& change);
    ModelInfo Add(const std::string& modelPath, const std::string& modelName, const std::string& tag = "");
    std::string Unpack(IModelSource& modelSource);

    std::string _libraryPath;
    std::string _configFilePath;
    std::vector<ModelInfo> _models;
};

} // namespace Sprekto::Core
