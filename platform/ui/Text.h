#pragma once
// A text label. Font sizes are in canvas units; lines wrap inside the
// rectangle and are placed by the alignment. Colour marks in the text
// (see TextMarkup) are drawn in their colours when rich text is on.
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

#include <string>
#include <vector>

namespace Okavel {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
    OKAVEL_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool supportRichText = true;
    float lineSpacing = 1;
    // A label whose text changes (a counter on a button) shrinks to fit its
    // box, down to resizeTextMinSize, rather than wrapping out of it.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    // The label cut into runs of one colour and style.
    std::vector<TextRun> Runs() const;

    static void Describe(TypeBuilder<Text>& t);
};

} // namespace Okavel

OKAVEL_ENUM_NAMES(
    Okavel::TextAnchor, {"UpperLeft", Okavel::TextAnchor::UpperLeft},
    {"UpperCenter", Okavel::TextAnchor::UpperCenter}, {"UpperRight", Okavel::TextAnchor::UpperRight},
    {"MiddleLeft", Okavel::TextAnchor::MiddleLeft}, {"MiddleCenter", Okavel::TextAnchor::MiddleCenter},
    {"MiddleRight", Okavel::TextAnchor::MiddleRight}, {"LowerLeft", Okavel::TextAnchor::LowerLeft},
    {"LowerCenter", Okavel::TextAnchor::LowerCenter}, {"LowerRight", Okavel::TextAnchor::LowerRight})
OKAVEL_ENUM_NAMES(Okavel::FontStyle, {"Normal", Okavel::FontStyle::Normal}, {"Bold", Okavel::FontStyle::Bold},
                  {"Italic", Okavel::FontStyle::Italic}, {"BoldAndItalic", Okavel::FontStyle::BoldAndItalic})
