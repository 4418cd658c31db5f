#pragma once
// The words of the song that plays, line by line as it is sung: the line now
// sung with its pinyin, and the next line in grey. The words and their times
// come with each song ("Lyrics/<song name>.json", made with the song).
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class SongLyrics : public Okavel::Component {
    OKAVEL_COMPONENT(SongLyrics, Okavel::Component)
public:
    Okavel::Ref<Okavel::AudioSource> audioSource;
    Okavel::Ref<Okavel::Text> line;
    Okavel::Ref<Okavel::Text> pinyin;
    Okavel::Ref<Okavel::Text> nextLine;

    // The line sung at `seconds` into the song, -1 before the first.
    int LineAt(float seconds) const;
    int LineCount() const { return static_cast<int>(_lines.size()); }

    static void Describe(Okavel::TypeBuilder<SongLyrics>& t) {
        t.Field("audioSource", &SongLyrics::audioSource);
        t.Field("line", &SongLyrics::line);
        t.Field("pinyin", &SongLyrics::pinyin);
        t.Field("nextLine", &SongLyrics::nextLine);
    }

protected:
    void Update() override;

private:
    struct Line {
        float start = 0;
        float end = 0;
        std::string words;
        std::string pinyin;
    };
    void Load(const std::string& song);
    void Show(int index);
    std::string _song;
    std::vector<Line> _lines;
    int _shown = -2;
};
