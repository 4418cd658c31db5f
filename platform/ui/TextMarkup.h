#pragma once
// Rich-text marks in labels: <color=name> or <color=#RRGGBB(AA)> ... </color>,
// <b>...</b>, <i>...</i>, nested. Marks that are not well formed, and unknown
// tags, stay in the text as written, so a stray "<" never swallows a label.
// A mark sets the colour; the label's own alpha still fades the marked part.
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Okavel {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

class TextMarkup {
public:
    // Consecutive characters of the same look form one run; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool richText = true);
    // The text with every recognised mark removed.
    static std::string StripMarks(std::string_view text);
    // "red", "grey", "#FF8800", "#FF880080".
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Okavel
