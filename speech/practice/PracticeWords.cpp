#include "speech/practice/PracticeWords.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Sprekto::Practice {

std::vector<Tone::PracticeWord> PracticeWords::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    const auto list = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || list.is_discarded() || !list.is_array()) {
        Okavel::Log::Error("PracticeWords: no word list at " + file.string());
        return {};
    }
    std::vector<Tone::PracticeWord> words;
    for (const auto& entry : list) {
        Tone::PracticeWord word;
        if (!entry.is_object() || !entry.value("characters", nlohmann::json()).is_string() ||
            !entry.value("pinyin", nlohmann::json()).is_string() ||
            !Tone::PracticeWord::Parse(entry["characters"], entry["pinyin"], entry.value("picture", ""),
                                       word)) {
            Okavel::Log::Warning("PracticeWords: an entry of " + file.string() +
                                 " is not a word: " + entry.dump());
            continue;
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace Sprekto::Practice
