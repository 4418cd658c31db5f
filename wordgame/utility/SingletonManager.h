#pragma once
// Every scene of the word game carries one: it makes the process-wide objects
// (progress store, sound player, scene loader, catalogue, ad layer) from their
// templates when they do not exist yet, whichever scene opens first.
#include "platform/core/Reflection.h"
#include "platform/core/SceneFile.h"

#include <memory>
#include <vector>

namespace Brightwell::Quorrel::Utility {

class SingletonManager : public Okavel::Component {
    OKAVEL_COMPONENT(SingletonManager, Okavel::Component)
public:
    std::vector<std::shared_ptr<Okavel::Template>> values;

    void InstantiateValues();

    static void Describe(Okavel::TypeBuilder<SingletonManager>& t);

protected:
    void Awake() override { InstantiateValues(); }
};

} // namespace Brightwell::Quorrel::Utility
