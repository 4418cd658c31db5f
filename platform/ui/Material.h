#pragma once
// How a graphic is drawn beyond its colour: a shader name that the renderer
// looks up among its effects, and the effect's settings. A graphic names a
// material asset in "material" ("materials/GoldOutline" finds
// materials/GoldOutline.material), or a shader directly ("Outline") to use it
// with its default settings. Material files:
//   { "shader": "Outline", "color": "#FFD700", "width": 4 }
// Settings other than colour and width stay in "properties" for the effect.
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Okavel {

class Material {
public:
    std::string name;
    std::string shader;
    Color color = Color::Black();
    float width = 2; // canvas units
    Json properties = Json::object();

    // Null (logged) when the file is not a material.
    static std::shared_ptr<Material> LoadFromFile(const std::filesystem::path& file);
    // The material a graphic names: an asset, else a bare shader name.
    static std::shared_ptr<const Material> Resolve(const std::string& nameOrShader);
};

} // namespace Okavel
