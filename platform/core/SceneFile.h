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
// An object entry with "template" builds the template's object and then applies
// the entry's own keys over it: "name", "active", "transform" and a component
// of a type the template already has override those fields (the n-th entry of
// a type, the n-th component of it) instead of adding a second component;
// other components and "children" are added; "overrides" does the same for
// children of the template by path:
//
//   { "template": "ui/Button", "name": "PlayButton",
//     "components": [ { "type": "Button", "interactable": false } ],
//     "overrides": { "Label": { "components": [ { "type": "Text", "text": "開始" } ] },
//                    "Icon/Star": { "active": false } } }
//
// A template file holds one object under "object". Every key of a component
// other than "type" and "enabled" is one of its reflected fields. References are
// "#id" or a path of names from a root of the same file. Errors name the file
// and the entry, are logged, and skip only the broken entry.
//
// Limits that keep a broken or hostile file from exhausting the program: values
// nest at most kMaxJsonDepth levels (deeper files are refused whole), objects at
// most kMaxObjectDepth, one load creates at most kMaxObjects objects, and a
// template cannot include itself (directly or through others).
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
    std::string name() const {
        auto it = object.find("name");
        return it != object.end() && it->is_string() ? it->get<std::string>() : "GameObject";
    }
};

class SceneFile {
public:
    static constexpr int kMaxJsonDepth = 192;
    static constexpr int kMaxObjectDepth = 64;
    static constexpr size_t kMaxObjects = 250000;
    // Added to a state machine's "states" by Parse: the states in written order.
    static constexpr const char* kOrderKey = "$order";

    // Parses scene text; logs and returns nothing when it is not a JSON object
    // or nests too deeply.
    static std::optional<Json> Parse(const std::string& text, const std::string& file);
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
