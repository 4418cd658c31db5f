#pragma once
// Scene and template files (JSON):
//
//   { "objects": [
//       { "name": "Canvas", "id": "canvas", "tag": "Untagged", "active": true,
//         "transform": { "type": "Transform", "localPosition": [0, 0, 0] },
//         "components": [ { "type": "Fader", "enabled": true, "speed": 2,
//                           "target": "#canvas", "onDone": [ { "target": "Canvas", "operation": "Hide" } ] } ],
//         "children": [ ... ],
//         "template": "ui/Button" } ] }
//
// A template file holds one object under "object". Every key of a component
// other than "type" and "enabled" is one of its reflected fields. References are
// "#id" or a path of names from a root of the same file. Errors name the file
// and the entry, are logged, and skip only the broken entry.
#include "platform/core/Reflection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Okavel {

class Engine;
class GameObject;

struct Template {
    Json object;
    std::string file;
    std::string name() const { return object.value("name", std::string("GameObject")); }
};

class SceneFile {
public:
    // Parses a file; logs and returns nothing when it is missing or not JSON.
    static std::optional<Json> Read(const std::filesystem::path& file);
    // Builds every root object of a scene document and lets it join the scene.
    static std::vector<std::string> Instantiate(Engine& engine, const Json& document, const std::string& file);
    // Builds one copy of a template (name "<name>(Clone)") under parent.
    static GameObject* Instantiate(Engine& engine, const Template& t, GameObject* parent = nullptr);
};

// Scripts' spelling.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

} // namespace Okavel
