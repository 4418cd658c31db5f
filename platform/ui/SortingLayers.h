#pragma once
// The sorting layers, bottom to top, that sprites and canvases name in
// "sortingLayerName"; "Default" is always among them (at the bottom unless
// listed elsewhere). A scene declares them with this component:
//   { "type": "SortingLayers", "layers": ["Background", "Default", "Board", "Popups"] }
// An unknown name sorts as "Default" and is logged once.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace Okavel {

class SortingLayers : public Component {
    OKAVEL_COMPONENT(SortingLayers, Component)
public:
    std::vector<std::string> layers;

    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    // The layer's place from the bottom; an empty name is "Default".
    static int IndexOf(const std::string& name);
    // Back to "Default" alone (tests, scene changes).
    static void Reset();

    static void Describe(TypeBuilder<SortingLayers>& t);

protected:
    void Awake() override;
};

} // namespace Okavel
