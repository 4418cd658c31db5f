/*
 * Reads one list entry as text, testing shape, range and type first so that no bad input throws.
 */
#include "app/content/CallArguments.h"

namespace CallArguments {

std::string Text(const nlohmann::json& arguments, size_t index) {
    if (!arguments.is_array() || index >= arguments.size() || !arguments[index].is_string()) return {};
    return arguments[index].get<std::string>();
}

} // namespace CallArguments
