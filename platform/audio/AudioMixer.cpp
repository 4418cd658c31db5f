#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

namespace Okavel {

namespace {
std::vector<std::weak_ptr<AudioMixer>>& LiveMixers() {
    static std::vector<std::weak_ptr<AudioMixer>> mixers;
    return mixers;
}
} // namespace

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= minimumDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name = name;
    mixer->_groups["Master"] = Group{};
    mixer->_order.push_back("Master");
    auto& live = LiveMixers();
    std::erase_if(live, [](auto& w) { return w.expired(); });
    live.push_back(mixer);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& path) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioMixer> {
        Log::Error(fmt::format("Cannot read mixer file '{}': {}", path.string(), why));
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("it cannot be opened");
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    auto mixer = Create(path.stem().string());
    for (auto& g : json.value("groups", nlohmann::json::array())) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
            return fail("a group needs a name");
        auto parent = g.value("parent", std::string("Master"));
        if (!mixer->AddGroup(g["name"].get<std::string>(), parent)) return fail("bad group");
    }
    for (auto& p : json.value("parameters", nlohmann::json::array())) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("group") ||
            !p["group"].is_string())
            return fail("a parameter needs a name and a group");
        float value = p.contains("value") && p["value"].is_number() ? p["value"].get<float>() : 0.0f;
        if (!mixer->ExposeParameter(p["name"].get<std::string>(), p["group"].get<std::string>(), value))
            return fail("bad parameter");
    }
    return mixer;
}

bool AudioMixer::AddGroup(const std::string& group, const std::string& parent) {
    if (group.empty() || _groups.contains(group)) {
        Log::Error(fmt::format("Mixer '{}' already has a group named '{}'", name, group));
        return false;
    }
    if (!_groups.contains(parent)) {
        Log::Error(fmt::format("Mixer '{}' has no group '{}' to hold '{}'", name, parent, group));
        return false;
    }
    _groups[group] = Group{parent, 0};
    _order.push_back(group);
    return true;
}

bool AudioMixer::HasGroup(const std::string& group) const {
    return _groups.contains(group);
}

std::vector<std::string> AudioMixer::GroupNames() const {
    return _order;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group, float decibels) {
    auto it = _groups.find(group);
    if (it == _groups.end() || parameter.empty()) {
        Log::Error(fmt::format("Mixer '{}' has no group '{}' to expose as '{}'", name, group, parameter));
        return false;
    }
    _parameters[parameter] = Parameter{group, decibels};
    it->second.decibels = decibels;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        Log::Error(fmt::format("Exposed name does not exist: {}", parameter));
        return false;
    }
    if (!std::isfinite(decibels)) decibels = minimumDecibels;
    _groups[it->second.group].decibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    decibels = _groups.at(it->second.group).decibels;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return false;
    _groups[it->second.group].decibels = it->second.authored;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    float gain = 1.0f;
    std::string at = group;
    // Parents are always added before their children, so the walk ends at Master.
    while (!at.empty()) {
        auto it = _groups.find(at);
        if (it == _groups.end()) break;
        gain *= DecibelsToGain(it->second.decibels);
        at = it->second.parent;
    }
    return gain;
}

float AudioMixer::ResolveGroupGain(const std::string& groupPath) {
    if (groupPath.empty()) return 1.0f;
    std::string mixerName, group = groupPath;
    if (auto slash = groupPath.find('/'); slash != std::string::npos) {
        mixerName = groupPath.substr(0, slash);
        group = groupPath.substr(slash + 1);
    }
    for (auto& weak : LiveMixers()) {
        auto mixer = weak.lock();
        if (!mixer || (!mixerName.empty() && mixer->name != mixerName)) continue;
        if (mixer->HasGroup(group)) return mixer->GroupGain(group);
    }
    static std::set<std::string> reported;
    if (reported.insert(groupPath).second)
        Log::Warning(fmt::format("No audio mixer has the group '{}'; it plays at full volume", groupPath));
    return 1.0f;
}

} // namespace Okavel
