/*
 * Reads the word list line by line into `_words`, checking each entry before it is stored. Loading
 * stops at the first bad line with an exception, so a caller gets either a complete, non-empty
 * list without duplicates or none. A word's place in the list is the index that Find returns.
 */
#include "tools/wordmodel/Vocabulary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Okavel::WordModel {

namespace fs = std::filesystem;

namespace {

// Letters (ü written as v, as espeak-ng reads it), then a tone number 1-5.
bool IsPinyinSyllable(const std::string& piece) {
    // The size check comes first, as back() needs a non-empty string and a lone digit is no
    // syllable: "a1" passes, "5" and "Ma1" do not.
    if (piece.size() < 2 || piece.back() < '1' || piece.back() > '5') return false;
    for (size_t i = 0; i + 1 < piece.size(); ++i)
        if (piece[i] < 'a' || piece[i] > 'z') return false;
    return true;
}

} // namespace

Vocabulary Vocabulary::Load(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the word list " + file.string());
    Vocabulary vocabulary;
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        VocabularyWord entry;
        fields >> entry.word;
        std::string piece;
        while (fields >> piece) {
            if (!IsPinyinSyllable(piece))
                throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": '" + piece +
                                         "' is no tone-numbered pinyin syllable");
            // Any spacing in the file becomes single spaces: "ni3" and "hao3" are stored as "ni3
            // hao3" with two syllables.
            entry.pinyin += (entry.pinyin.empty() ? "" : " ") + piece;
            ++entry.syllables;
        }
        if (entry.syllables == 0)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": the word has no pinyin");
        if (vocabulary.Find(entry.word) >= 0)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + entry.word +
                                     " is listed twice");
        vocabulary._words.push_back(std::move(entry));
    }
    if (vocabulary._words.empty()) throw std::runtime_error("the word list " + file.string() + " is empty");
    return vocabulary;
}

const fs::path& Vocabulary::DemoFile() {
    static const fs::path file = fs::path(OKAVEL_WORDMODEL_SOURCE_DIR) / "vocabulary.txt";
    return file;
}

int Vocabulary::Find(const std::string& word) const {
    for (size_t i = 0; i < _words.size(); ++i)
        if (_words[i].word == word) return int(i);
    return -1;
}

} // namespace Okavel::WordModel
