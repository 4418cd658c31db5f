#include "speech/tone/SyllableSegmenter.h"

#include <algorithm>

namespace Sprekto::Tone {

namespace {

struct Run {
    std::size_t first, last; // frame indices, inclusive
};

// Voiced runs, bridging gaps of a frame or two where the tracker lost a period.
std::vector<Run> VoicedRuns(const std::vector<PitchFrame>& frames, std::size_t from, std::size_t to) {
    std::vector<Run> runs;
    constexpr std::size_t Bridge = 2, Shortest = 4;
    for (std::size_t i = from; i < to; ++i) {
        if (!frames[i].voiced()) continue;
        if (!runs.empty() && i - runs.back().last <= Bridge + 1)
            runs.back().last = i;
        else
            runs.push_back({i, i});
    }
    std::erase_if(runs, [](const Run& r) { return r.last - r.first + 1 < Shortest; });
    return runs;
}

// Times a recognizer gave are used when most of the voice falls inside them.
bool Plausible(const std::vector<PitchFrame>& frames, std::pair<double, double> times) {
    if (times.second - times.first < 0.08) return false;
    std::size_t voiced = 0, inside = 0;
    for (const auto& f : frames) {
        if (!f.voiced()) continue;
        ++voiced;
        if (f.time >= times.first && f.time <= times.second) ++inside;
    }
    return voiced > 0 && inside * 10 >= voiced * 7;
}

// The quietest frame of the run's middle, where two syllables run into each other.
std::size_t QuietestInside(const std::vector<PitchFrame>& frames, const Run& run) {
    const std::size_t length = run.last - run.first + 1;
    std::size_t best = run.first + length / 2;
    for (std::size_t i = run.first + length / 4; i <= run.last - length / 4; ++i)
        if (frames[i].level < frames[best].level) best = i;
    return best;
}

} // namespace

std::vector<Syllable> SyllableSegmenter::Split(const std::vector<PitchFrame>& frames, int syllableCount,
                                               std::optional<std::pair<double, double>> wordTimes) {
    std::size_t from = 0, to = frames.size();
    if (wordTimes && Plausible(frames, *wordTimes)) {
        constexpr double Margin = 0.06;
        while (from < to && frames[from].time < wordTimes->first - Margin)
            ++from;
        while (to > from && frames[to - 1].time > wordTimes->second + Margin)
            --to;
    }
    auto runs = VoicedRuns(frames, from, to);
    if (runs.empty() || syllableCount <= 0) return {};
    const auto wanted = static_cast<std::size_t>(syllableCount);
    // Too many: join the two neighbours with the shortest gap.
    while (runs.size() > wanted) {
        std::size_t join = 0;
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            if (runs[i + 1].first - runs[i].last < runs[join + 1].first - runs[join].last) join = i;
        runs[join].last = runs[join + 1].last;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(join) + 1);
    }
    // Too few: part the longest run where it is quietest.
    while (runs.size() < wanted) {
        auto longest = std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.last - a.first < b.last - b.first;
        });
        if (longest->last - longest->first < 8) break;
        const std::size_t cut = QuietestInside(frames, *longest);
        const Run second{cut + 1, longest->last};
        longest->last = cut - 1;
        runs.insert(longest + 1, second);
    }
    std::vector<Syllable> syllables;
    for (const auto& run : runs) {
        Syllable s;
        s.begin = frames[run.first].time;
        s.end = frames[run.last].time;
        for (std::size_t i = run.first; i <= run.last; ++i) {
            if (!frames[i].voiced()) continue;
            s.times.push_back(frames[i].time);
            s.hertz.push_back(frames[i].hertz);
        }
        syllables.push_back(std::move(s));
    }
    return syllables;
}

} // namespace Sprekto::Tone
