#pragma once
// A material's way of drawing: it is given the graphic, its material and the
// graphic's own drawing as a callable, and draws around it (an outline drawn
// as the graphic's silhouette under it), over it or instead of it. Effects are
// registered under the shader name that materials give:
//
//   OKAVEL_MATERIAL_EFFECT("Outline", OutlineEffect)
#include "platform/desktop/DrawContext.h"
#include "platform/ui/Material.h"

#include <functional>
#include <memory>
#include <string>

namespace Okavel {

class Graphic;

class MaterialEffect {
public:
    virtual ~MaterialEffect() = default;
    virtual void Draw(const Graphic& graphic, const Material& material, DrawContext& context,
                      const std::function<void()>& drawGraphic) = 0;

    static bool Register(const std::string& shader, std::unique_ptr<MaterialEffect> effect);
    static MaterialEffect* For(const std::string& shader);
};

} // namespace Okavel

// In the .cpp, inside namespace Okavel: defines Desktop::Register<EFFECT>(),
// which Desktop::RegisterTypes calls.
#define OKAVEL_MATERIAL_EFFECT(SHADER, EFFECT)                                                               \
    namespace Desktop {                                                                                      \
    void Register##EFFECT() { ::Okavel::MaterialEffect::Register(SHADER, std::make_unique<EFFECT>()); }     \
    }
