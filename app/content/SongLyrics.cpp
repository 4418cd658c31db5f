/*
 * Keeps the words on screen in step with an audio source. Each frame Update loads the lyrics when
 * the clip's name changes, finds the line for the play position, and redraws only when that line
 * differs.
 */
#include "app/content/SongLyrics.h"

#include "app/content/LearningData.h"
#include "app/content/PinyinMarks.h"

OKAVEL_REGISTER(SongLyrics)

void SongLyrics::Update() {
    auto* source = audioSource.Get();
    auto clip = source ? source->clip : nullptr;
    if (!clip) return;
    if (clip->name != _song) Load(clip->name);
    int index = LineAt(source->time());
    if (index != _shown) Show(index);
}

void SongLyrics::Load(const std::string& song) {
    _song = song;
    _lines.clear();
    // LineAt never returns -2, so Update calls Show at once, which also clears the old song's
    // words when the new one has no lyrics.
    _shown = -2;
    auto data = LearningData::Read("Lyrics/" + song + ".json");
    if (!data) return;
    for (const auto& l : data->value("lines", Okavel::Json::array()))
        _lines.push_back(
            {l.value("start", 0.0f), l.value("end", 0.0f), l.value("words", ""), l.value("pinyin", "")});
}

int SongLyrics::LineAt(float seconds) const {
    int found = -1;
    // The last line already started wins, so a line stays past its end until the next begins: with
    // starts 5 and 9, second 4 gives -1, 7 gives 0 and 9 gives 1.
    for (size_t i = 0; i < _lines.size(); ++i)
        if (seconds >= _lines[i].start) found = static_cast<int>(i);
    return found;
}

void SongLyrics::Show(int index) {
    _shown = index;
    // Before the singing starts the first line waits, greyed, as the next one.
    auto at = [&](int i) -> const Line* {
        return i >= 0 && i < static_cast<int>(_lines.size()) ? &_lines[static_cast<size_t>(i)] : nullptr;
    };
    const Line* now = at(index);
    const Line* coming = at(index + 1);
    if (line) line->text = now ? now->words : "";
    if (pinyin) pinyin->text = now ? PinyinMarks::Line(now->pinyin) : "";
    if (nextLine) nextLine->text = coming ? coming->words : "";
}
