#pragma once
// Somewhere a model's files come from; the repository installs from it.
#include <string>

namespace Sprekto::Core {

class IModelSource {
public:
    virtual ~IModelSource() = default;
    virtual const std::string& ModelName() const = 0;
    // Writes the model's files into the folder `to`.
    virtual void SaveTo(const std::string& to) = 0;
};

} // namespace Sprekto::Core
