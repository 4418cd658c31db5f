// Labels: laid out once and kept, turned and scaled with their object.
#include "platform/desktop/GraphicDrawer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Okavel {

namespace {
class TextDrawer : public GraphicDrawer {
public:
    void Draw(const Graphic& graphic, DrawContext& context) override {
        const auto& text = static_cast<const Text&>(graphic);
        RectTransform* rt = text.rectTransform();
        if (!rt) return;
        // Colours are in the runs; the tint and the groups' alpha apply on top.
        Color modulate = text.tint;
        modulate.a *= CanvasGroup::AlphaAt(text.gameObject());
        LabelRequest request;
        request.owner = &text;
        request.text = &text.text;
        request.style = {text.color.r, text.color.g, text.color.b,
                         text.color.a + 2.0f * static_cast<float>(text.fontStyle) +
                             (text.supportRichText ? 16.0f : 0.0f)};
        request.runs = [&text] { return text.Runs(); };
        request.fontSize = static_cast<float>(text.fontSize);
        request.alignment = text.alignment;
        request.lineSpacing = text.lineSpacing;
        if (text.resizeTextForBestFit) request.leastFontSize = static_cast<float>(text.resizeTextMinSize);
        Rect r = rt->rect();
        context.DrawLabel(request, rt->GetWorldCorners(), r.width, r.height, modulate);
    }
};
} // namespace

OKAVEL_GRAPHIC_DRAWER("Text", TextDrawer)

} // namespace Okavel
