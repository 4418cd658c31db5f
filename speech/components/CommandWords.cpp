/*
 * Splits command texts into words for the decoder and for building a word list. LastWords and
 * Vocabulary both rest on Split, so punctuation and repeated spaces vanish from their results.
 */
#include "speech/components/CommandWords.h"

#include <algorithm>

namespace Sprekto::Components {

namespace {
bool IsWordByte(unsigned char c) {
    // Bytes from 0x80 up make up the multi-byte characters of UTF-8, so such characters are never
    // cut apart.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '_';
}
} // namespace

std::vector<std::string> CommandWords::Split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char c : text) {
        if (IsWordByte(c)) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string CommandWords::LastWords(const std::string& text, std::size_t count) {
    const auto words = Split(text);
    std::string kept;
    // A count above the number of words starts at 0 and keeps them all; "a b c" with count 2
    // starts at index 1 and gives "b c".
    for (std::size_t i = words.size() - std::min(count, words.size()); i < words.size(); ++i)
        kept += (kept.empty() ? "" : " ") + words[i];
    return kept;
}

std::string CommandWords::Vocabulary(const std::vector<std::string>& phrases) {
    std::string all;
    for (const auto& phrase : phrases)
        all += phrase + " ";
    std::vector<std::string> distinct;
    for (auto& word : Split(all)) {
        // Lower-casing before the search makes "Next" and "next" one word; letters beyond ASCII
        // keep their case.
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    }
    std::string joined;
    for (const auto& word : distinct)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

} // namespace Sprekto::Components
