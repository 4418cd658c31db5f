#pragma once
// Words of command texts. A word is a run of letters, digits, '_' or any
// character beyond ASCII, so Chinese words count as words, as they do for
// libvosk; everything else separates words.
#include <string>
#include <vector>

namespace Sprekto::Components {

class CommandWords {
public:
    static std::vector<std::string> Split(const std::string& text);
    // The last `count` words of the text, joined by single spaces.
    static std::string LastWords(const std::string& text, std::size_t count);
    // Every distinct word of the phrases, in first-seen order, lower-cased and
    // joined by single spaces.
    static std::string Vocabulary(const std::vector<std::string>& phrases);
};

} // namespace Sprekto::Components
