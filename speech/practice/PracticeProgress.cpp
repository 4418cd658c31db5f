#include "speech/practice/PracticeProgress.h"

#include "platform/core/Log.h"

namespace Sprekto::Practice {

WordProgress PracticeProgress::Get(const std::string& characters) const {
    const std::string key = KeyPrefix + characters;
    if (!_store.HasKey(key)) return {};
    const auto saved = WordProgress::FromJson(_store.GetString(key));
    if (saved) return *saved;
    Okavel::Log::Warning("PracticeProgress: the saved practice of " + characters +
                         " is damaged; that word starts again");
    return {};
}

bool PracticeProgress::Record(const std::string& characters, int day, int stars,
                              const std::array<int, 5>& missed) {
    auto progress = Get(characters);
    progress.Record(day, stars, missed);
    _store.SetString(KeyPrefix + characters, progress.ToJson());
    return _store.Save();
}

} // namespace Sprekto::Practice
