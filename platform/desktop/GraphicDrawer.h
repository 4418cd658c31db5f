#pragma once
// How a kind of graphic is drawn. Every visual — images, raw images, labels,
// and whatever comes next (a video surface, a particle burst) — is a drawer
// registered under its component type; the scene renderer looks the drawer up
// by the graphic's type (or the nearest base that has one) and never needs a
// branch of its own for a new visual:
//
//   class SparkleDrawer : public GraphicDrawer {
//       void Draw(const Graphic& g, DrawContext& context) override { ... }
//   };
//   OKAVEL_GRAPHIC_DRAWER("Sparkle", SparkleDrawer)   // in a .cpp of the desktop backend
//
// A material effect wraps a graphic's drawing (MaterialEffect.h).
#include "platform/desktop/DrawContext.h"

#include <memory>
#include <string>

namespace Okavel {

class Graphic;
struct TypeInfo;

class GraphicDrawer {
public:
    virtual ~GraphicDrawer() = default;
    virtual void Draw(const Graphic& graphic, DrawContext& context) = 0;

    static bool Register(const std::string& typeName, std::unique_ptr<GraphicDrawer> drawer);
    // The drawer of a type or its nearest base; null when none is registered.
    static GraphicDrawer* For(const TypeInfo* type);
};

} // namespace Okavel

// In the .cpp, inside namespace Okavel: defines Desktop::Register<DRAWER>(),
// which Desktop::RegisterTypes calls.
#define OKAVEL_GRAPHIC_DRAWER(TYPE_NAME, DRAWER)                                                             \
    namespace Desktop {                                                                                      \
    void Register##DRAWER() { ::Okavel::GraphicDrawer::Register(TYPE_NAME, std::make_unique<DRAWER>()); }   \
    }
