#include "platform/ui/Text.h"

namespace Okavel {

std::vector<TextRun> Text::Runs() const {
    auto runs = TextMarkup::Parse(text, color, supportRichText);
    bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    for (auto& r : runs) {
        r.bold = r.bold || bold;
        r.italic = r.italic || italic;
    }
    return runs;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("supportRichText", &Text::supportRichText);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
}

OKAVEL_REGISTER(Text)

} // namespace Okavel
