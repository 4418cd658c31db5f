#pragma once
// The parents' record of practice (練習紀錄), from the saved progress alone: tries
// per day over the last 14 days as bars, the words sorted by their best stars
// into three columns of little picture cards, and the tones missed most often.
// Laid out side by side on a wide screen and stacked on a tall one.
#include "speech/practice/WordProgress.h"
#include "speech/tone/PracticeWord.h"

#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <vector>

namespace Sprekto::Practice {

class PracticeLogPage : public Okavel::Component {
    OKAVEL_COMPONENT(PracticeLogPage, Okavel::Component)
public:
    static constexpr const char* NothingYetMessage = "還沒有練習紀錄";
    static constexpr const char* NoMissesMessage = "還沒有唸錯的聲調";

    std::string wordsFile = "tone/words.json";
    Okavel::Ref<Okavel::RectTransform> canvas;
    Okavel::Ref<Okavel::RectTransform> days;
    Okavel::Ref<Okavel::RectTransform> tones;
    Okavel::Ref<Okavel::RectTransform> words;

    // What the page shows, for whoever checks it: tries on each of the 14 days
    // (oldest first), the words of each column (1, 2, 3 stars), and the missed
    // tones by count, most first (tone number, count).
    const std::array<int, WordProgress::KeptDays>& TriesByDay() const { return _triesByDay; }
    const std::array<std::vector<std::string>, 3>& WordsByStars() const { return _byStars; }
    const std::vector<std::pair<int, int>>& MostMissed() const { return _mostMissed; }

    static void Describe(Okavel::TypeBuilder<PracticeLogPage>& t) {
        t.Field("wordsFile", &PracticeLogPage::wordsFile);
        t.Field("canvas", &PracticeLogPage::canvas);
        t.Field("days", &PracticeLogPage::days);
        t.Field("tones", &PracticeLogPage::tones);
        t.Field("words", &PracticeLogPage::words);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Gather();
    void Arrange();
    void BuildChart();
    void BuildTones();
    void BuildWords();

    std::vector<Tone::PracticeWord> _words;
    std::vector<WordProgress> _progress;
    std::array<int, WordProgress::KeptDays> _triesByDay{};
    std::array<std::vector<std::string>, 3> _byStars;
    std::vector<std::pair<int, int>> _mostMissed;
    Okavel::Vector2 _arrangedFor{0, 0};
};

} // namespace Sprekto::Practice
