#include "platform/desktop/FontLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace Okavel {

namespace {
constexpr const char* knownPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* regularName = "-Regular.";
constexpr const char* boldName = "-Bold.";
constexpr long knownTraditionalFace = 3; // JP, KR, SC, TC, HK in that file

std::pair<std::filesystem::path, long> Split(const std::string& fontName) {
    auto colon = fontName.rfind(':');
    if (colon != std::string::npos && colon + 1 < fontName.size() &&
        std::all_of(fontName.begin() + static_cast<std::ptrdiff_t>(colon) + 1, fontName.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        return {fontName.substr(0, colon), std::strtol(fontName.c_str() + colon + 1, nullptr, 10)};
    return {fontName, 0};
}

std::string AskFontconfig() {
    // A fixed command line: nothing from outside reaches it.
    FILE* pipe = ::popen("fc-match -f '%{file}:%{index}' 'Noto Sans CJK TC' 2>/dev/null", "r");
    if (!pipe) return {};
    std::array<char, 512> buffer{};
    std::string out;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        out += buffer.data();
    ::pclose(pipe);
    return out;
}
} // namespace

std::pair<std::filesystem::path, long> FontLibrary::Locate() {
    std::error_code ec;
    if (const char* env = std::getenv("OKAVEL_FONT"); env && *env) {
        auto found = Split(env);
        if (std::filesystem::is_regular_file(found.first, ec)) return found;
        Log::Warning(std::string("OKAVEL_FONT names no font file: ") + env);
    }
    if (std::filesystem::is_regular_file(knownPath, ec)) return {knownPath, knownTraditionalFace};
    std::string answer = AskFontconfig();
    if (!answer.empty()) {
        auto found = Split(answer);
        if (std::filesystem::is_regular_file(found.first, ec)) return found;
    }
    return {};
}

std::filesystem::path FontLibrary::BoldBeside(const std::filesystem::path& regular) {
    const std::string name = regular.filename().string();
    const auto at = name.rfind(regularName);
    if (at == std::string::npos) return {};
    std::string bold = name;
    bold.replace(at, std::string(regularName).size(), boldName);
    std::error_code ec;
    auto file = regular.parent_path() / bold;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

FontLibrary::FontLibrary() {
    if (!TTF_WasInit()) TTF_Init();
    std::tie(_file, _faceIndex) = Locate();
    _boldFile = BoldBeside(_file);
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // The font's own bold weight keeps the strokes' shapes; the library's made-up
    // bold only thickens the regular outlines, and dense characters smear.
    const bool ownBold = bold && !_boldFile.empty();
    const auto& file = ownBold ? _boldFile : _file;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontIndex(file.string().c_str(), pixelSize, _faceIndex);
    if (!font) {
        if (!_reported)
            Log::Error("No font for labels (install fonts-noto-cjk or set OKAVEL_FONT): " +
                       (_file.empty() ? std::string("none found") : _file.string() + ": " + TTF_GetError()));
        _reported = true;
    } else {
        TTF_SetFontStyle(font, (bold && !ownBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    _fonts[key] = font;
    return font;
}

} // namespace Okavel
