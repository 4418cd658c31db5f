#pragma once
// Operations that take several names are called from scenes with the names as
// one list, in the order of the operation's parameters: ["A", "p01", "Unit3"].
// A missing or non-text entry reads as empty text, which makes a path that
// finds nothing, as any wrong name would.
#include <nlohmann/json.hpp>

#include <string>

namespace CallArguments {

std::string Text(const nlohmann::json& arguments, size_t index);

} // namespace CallArguments
