#include "platform/ui/SortingLayers.h"
#include "platform/core/ProcessState.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <set>

namespace Okavel {

OKAVEL_REGISTER(SortingLayers)

namespace {
struct LayerNames {
    std::vector<std::string> names{"Default"};
    std::set<std::string> reported;
};
LayerNames& TheLayerNames() {
    static LayerNames s;
    return s;
}
} // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    TheLayerNames().names = std::move(names);
    TheLayerNames().reported.clear();
}

const std::vector<std::string>& SortingLayers::Names() {
    return TheLayerNames().names;
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& s = TheLayerNames();
    const std::string& wanted = name.empty() ? std::string("Default") : name;
    auto it = std::find(s.names.begin(), s.names.end(), wanted);
    if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
    if (s.reported.insert(wanted).second)
        Log::Warning("No sorting layer '" + wanted + "'; it is drawn as 'Default'");
    return static_cast<int>(std::find(s.names.begin(), s.names.end(), "Default") - s.names.begin());
}

void SortingLayers::Reset() {
    TheLayerNames() = LayerNames{};
}

void SortingLayers::Awake() {
    Set(layers);
}

void SortingLayers::Describe(TypeBuilder<SortingLayers>& t) {
    t.Field("layers", &SortingLayers::layers);
}

namespace {
[[maybe_unused]] const bool sortingLayersReset =
    ProcessState::AddReset(ProcessState::Stage::Core, "sorting layers", [] { SortingLayers::Reset(); });
} // namespace

} // namespace Okavel
