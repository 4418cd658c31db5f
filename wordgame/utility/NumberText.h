#pragma once
// Numbers as the stored texts spell them (invariant culture), shared by the
// key-value loader and the XML reader. Callers trim first: the two differ in
// what counts as white space.
#include <string_view>

namespace Brightwell::Quorrel::Utility {

class NumberText {
public:
    // Sign, digits with at most one point (a digit on either side), then an
    // optional exponent; nothing else, no white space.
    static bool IsDecimal(std::string_view text);
    // Digits after an optional sign, to the end; false when out of range.
    static bool ParseInt(std::string_view text, int& value);
    // A decimal or "INF"/"Infinity", "-INF"/"-Infinity", "NaN".
    static bool ParseFloat(std::string_view text, float& value);
};

} // namespace Brightwell::Quorrel::Utility
