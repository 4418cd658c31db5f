#pragma once
// A keyframed animation read from JSON, e.g. content/animations/Pulse.json:
//   { "clip": { "name": "Pulse", "length": 0.5, "loop": true, "curves": [
//       { "property": "scale", "ease": "backOut", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]] },
//       { "path": "Value", "property": "alpha", "keys": [[0, 0], [0.5, 1, "easeOut"]] },
//       { "property": "color", "keys": [[0, "#FFFFFF"], [0.5, [1, 0.8, 0.2, 1]]] },
//       { "property": "sprite", "keys": [[0, "sprites/Star"], [0.25, "sprites/StarLit"]] },
//       { "component": "Slider", "property": "value", "keys": [[0, 0], [0.5, 1]] } ],
//     "events": [ { "time": 0.25, "name": "Half" },
//                 { "time": 0.5, "name": "Closed", "operation": "SetActive", "argument": false } ] } }
//
// Built-in properties: "scale", "scaleX", "scaleY", "rotation" (degrees about
// z), "alpha" (the canvas group's, else the graphic's or sprite's colour),
// "color" (the graphic's or sprite's), "sprite" (an image's or sprite
// renderer's; held until the next key), "fillAmount" (an image's), "x" and "y"
// (the anchored position of a layout rectangle, else the local position). Any
// other property is a reflected number field: of the named "component", or of
// the first component declaring a field of that name. "path" names a child
// below the animated object. The way into a key follows that key's ease (its
// third entry, else the curve's "ease", else linear; see Easing.h).
//
// Events fire once each time the playhead passes their time: their name goes
// to the animating component's onAnimationEvent listeners, and an "operation"
// is called on the animated object (or the "path" below it) with its
// "argument"; "SetActive" with true or false works on any object.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Easing.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Okavel {

class GameObject;
class Sprite;

class AnimationClip {
public:
    struct Key {
        float time = 0;
        std::array<float, 4> value{}; // one number, or a colour's r, g, b, a
        std::shared_ptr<Sprite> sprite;
        Ease ease = Ease::Linear; // of the way from the key before to this one
    };
    enum class Kind { Number, Color, Sprite };
    struct Curve {
        std::string path;
        std::string component; // a reflected field's owner; empty for built-in properties
        std::string property;
        Kind kind = Kind::Number;
        std::vector<Key> keys; // by time
        // The value at a time; for sprites, the key in force.
        std::array<float, 4> Evaluate(float time) const;
        const Key* KeyAt(float time) const;
    };
    struct Event {
        float time = 0;
        std::string name;
        std::string path;
        std::string operation;
        Json argument;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events; // by time

    // Sets every animated property of the object to its value at a time of the
    // clip (wrapped when the clip loops, held at the end otherwise). The "x" and
    // "y" of the object itself (not of a "path") are offsets from origin.
    void SampleAt(GameObject* root, float time, Vector2 origin = {}) const;
    // Whether the clip moves the object itself by "x" or "y".
    bool MovesRoot() const;
    // Runs an event's operation on the animated object.
    static void RunEvent(GameObject* root, const Event& event);

    static std::shared_ptr<AnimationClip> LoadFromFile(const std::filesystem::path& file);
};

} // namespace Okavel
