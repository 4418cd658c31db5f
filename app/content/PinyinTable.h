#pragma once
// The whole pinyin table as children learn it: initials in rows, finals in
// columns, in a scroll view that the finger drags. A tapped syllable becomes
// the big syllable above the table and opens its tone buttons (through the
// tone panel); a tone button plays "Pinyin/<initial>/<final>/6N" and puts its
// mark on the big syllable. Only syllables that exist have a cell to tap.
#include "app/content/AudioResources.h"
#include "app/content/PinyinFiveVoicew.h"

#include "platform/core/Reflection.h"
#include "platform/core/StateMachine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <map>
#include <string>

class PinyinTable : public Okavel::Component {
    OKAVEL_COMPONENT(PinyinTable, Okavel::Component)
public:
    Okavel::Ref<Okavel::ScrollRect> table;
    Okavel::Ref<PinyinFiveVoicew> panel;
    Okavel::Ref<AudioResources> tones;
    Okavel::Ref<Okavel::Text> syllable;
    Okavel::Ref<Okavel::StateMachine> fsm;
    float cellSize = 96;
    // The syllable shown: its folder names and its spelling.
    std::string PinyinUp;
    std::string PinyinDown;
    std::string spelling;

    // initial and final as the clips' folders name them ("zh", "ong"; "n", "v").
    void Choose(const std::string& initial, const std::string& final);
    // 0 the neutral tone, 1 to 4 the four tones.
    void Tone(int tone);
    // The folder final of a spelled syllable in the row of `initial` ("0" is
    // the row of syllables without an initial; "nü" keeps its ü as "v").
    static std::string FolderFinal(const std::string& initial, const std::string& spelling);
    int CellCount() const { return static_cast<int>(_cells.size()); }

    static void Describe(Okavel::TypeBuilder<PinyinTable>& t) {
        t.Field("table", &PinyinTable::table);
        t.Field("panel", &PinyinTable::panel);
        t.Field("tones", &PinyinTable::tones);
        t.Field("syllable", &PinyinTable::syllable);
        t.Field("fsm", &PinyinTable::fsm);
        t.Field("cellSize", &PinyinTable::cellSize);
        t.Operation("Choose", &PinyinTable::Choose);
        t.Operation("Tone", &PinyinTable::Tone);
    }

protected:
    void Start() override;

private:
    struct Cell {
        std::string spelling;
        Okavel::Ref<Okavel::Image> face;
        Okavel::Color colour;
    };
    void Build(const Okavel::Json& data);
    std::map<std::string, Cell> _cells; // by "initial/final"
};
