/*
 * Opens a list under the content root and returns it only if it parses to a JSON object.
 */
#include "app/content/LearningData.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fstream>

namespace LearningData {

std::optional<Okavel::Json> Read(const std::string& relativePath) {
    auto path = Okavel::Resources::Root() / relativePath;
    std::ifstream in(path);
    if (!in) {
        Okavel::Log::Error("Learning content list not found: " + path.string());
        return std::nullopt;
    }
    auto json = Okavel::Json::parse(in, nullptr, false);
    // Parsing runs with exceptions off, so bad text arrives as a discarded value. A valid
    // top-level array is refused too, as callers look values up by key.
    if (json.is_discarded() || !json.is_object()) {
        Okavel::Log::Error("Learning content list is damaged: " + path.string());
        return std::nullopt;
    }
    return json;
}

} // namespace LearningData
