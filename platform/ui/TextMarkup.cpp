#include "platform/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Okavel {

namespace {
struct NamedColor {
    const char* name;
    unsigned rgb;
};
// The names rich-text authors expect, with their usual values.
constexpr NamedColor namedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
};

enum class TagKind { Color, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    size_t length = 0;
};

// Reads a recognised tag at text[at] ('<'), or nothing.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
    size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    tag.length = end - at + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b")
        tag.kind = TagKind::Bold;
    else if (body == "i")
        tag.kind = TagKind::Italic;
    else if (tag.closing && body == "color")
        tag.kind = TagKind::Color;
    else if (!tag.closing && body.starts_with("color=")) {
        std::string_view value = body.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        auto c = TextMarkup::ParseColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
    } else {
        return std::nullopt;
    }
    return tag;
}
} // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); i += 2) {
            int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (auto& n : namedColors)
        if (lower == n.name)
            return Color{static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(n.rgb & 0xFF) / 255.0f, 1};
    return std::nullopt;
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text, Color baseColor, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        if (!text.empty()) runs.push_back({std::string(text), baseColor});
        return runs;
    }
    std::vector<Color> colors{baseColor};
    int bold = 0, italic = 0;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Style s{colors.back(), bold > 0, italic > 0};
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold &&
            runs.back().italic == s.italic) {
            runs.back().text += piece;
            return;
        }
        runs.push_back({std::string(piece), s.color, s.bold, s.italic});
    };
    size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        auto tag = ReadTag(text, i);
        // A closing mark with nothing open is shown as written.
        bool unmatched =
            tag && tag->closing &&
            ((tag->kind == TagKind::Color && colors.size() == 1) ||
             (tag->kind == TagKind::Bold && bold == 0) || (tag->kind == TagKind::Italic && italic == 0));
        if (!tag || unmatched) {
            ++i;
            continue;
        }
        append(text.substr(start, i - start));
        switch (tag->kind) {
        case TagKind::Color:
            if (tag->closing)
                colors.pop_back();
            else
                colors.push_back({tag->color.r, tag->color.g, tag->color.b, tag->color.a * baseColor.a});
            break;
        case TagKind::Bold:
            bold += tag->closing ? -1 : 1;
            break;
        case TagKind::Italic:
            italic += tag->closing ? -1 : 1;
            break;
        }
        i += tag->length;
        start = i;
    }
    append(text.substr(start));
    return runs;
}

std::string TextMarkup::StripMarks(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text, Color::White()))
        out += r.text;
    return out;
}

} // namespace Okavel
