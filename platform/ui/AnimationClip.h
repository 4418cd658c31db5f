#pragma once
// A short keyframed animation read from JSON, e.g. content/animations/Pulse.json:
//   { "clip": { "name": "Pulse", "length": 0.5, "loop": true, "curves": [
//       { "property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]] },
//       { "path": "Value", "property": "alpha", "keys": [[0, 0], [0.5, 1]] } ] } }
// Properties: "scale", "scaleX", "scaleY", "rotation" (degrees about z),
// "alpha" (the canvas group's, else the graphic's or sprite's colour), "fillAmount"
// (an image's), "x" and "y" (the anchored position of a layout rectangle, else
// the local position). Values between keys are interpolated linearly; "path"
// names a child below the animated object.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Okavel {

class GameObject;

class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string property;
        std::vector<std::pair<float, float>> keys; // (time, value), by time
        float Evaluate(float time) const;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;

    // Sets every animated property of the object to its value at a time of the
    // clip (wrapped when the clip loops, held at the end otherwise).
    void SampleAt(GameObject* root, float time) const;

    static std::shared_ptr<AnimationClip> LoadFromFile(const std::filesystem::path& file);
};

// One clip playing on one object, advanced by the frame clock.
struct ClipPlayback {
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    bool playing = false;

    void Start(std::shared_ptr<AnimationClip> c);
    // Advances and samples; a clip that does not loop stops at its end.
    void Advance(GameObject* root, float deltaTime);
};

} // namespace Okavel
