#pragma once
// A mixer asset: a tree of named groups under "Master", and parameters exposed
// by name that set a group's volume in decibels. Sources pick a group by name
// ("Music", or "MixerName/Music" when several mixers are loaded). Mixers are
// loaded from "<name>.mixer" files:
//   { "groups": [ { "name": "Music" }, { "name": "Voice", "parent": "Music" } ],
//     "parameters": [ { "name": "MusicVolume", "group": "Music", "value": 0 } ] }
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Volumes at or below this are silence.
    static constexpr float minimumDecibels = -80.0f;

    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    // Null with the reason in the log when the file is damaged.
    static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& path);

    std::string name;

    // False (logged) when the name is taken or the parent is unknown.
    bool AddGroup(const std::string& group, const std::string& parent = "Master");
    bool HasGroup(const std::string& group) const;
    std::vector<std::string> GroupNames() const;
    // Exposes the group's volume under a parameter name.
    bool ExposeParameter(const std::string& parameter, const std::string& group, float decibels = 0);

    // False (logged) for a name that is not exposed.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    // Back to the value the mixer was authored with.
    bool ClearFloat(const std::string& parameter);

    // The linear gain of a group with every group above it.
    float GroupGain(const std::string& group) const;

    // The linear gain of a group named by any live mixer; 1 for an empty name,
    // and 1 (logged once per name) for a group that no mixer holds.
    static float ResolveGroupGain(const std::string& groupPath);

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string parent;
        float decibels = 0;
    };
    struct Parameter {
        std::string group;
        float authored = 0;
    };
    AudioMixer() = default;
    std::map<std::string, Group> _groups;
    std::map<std::string, Parameter> _parameters;
    std::vector<std::string> _order;
};

} // namespace Okavel
