#pragma once
// The words a generated model knows, read from a word list (vocabulary.txt beside
// this file is the demo model's): each word with the pinyin that espeak-ng speaks.
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel::WordModel {

struct VocabularyWord {
    std::string word;   // as the recognizer writes it
    std::string pinyin; // tone-numbered syllables separated by single spaces
    int syllables = 0;
};

class Vocabulary {
public:
    // Throws std::runtime_error naming the file and line when the list is unusable.
    static Vocabulary Load(const std::filesystem::path& file);
    // The demo model's list, from the source tree.
    static const std::filesystem::path& DemoFile();

    const std::vector<VocabularyWord>& Words() const { return _words; }
    // The index of `word`, or -1.
    int Find(const std::string& word) const;

private:
    std::vector<VocabularyWord> _words;
};

} // namespace Okavel::WordModel
