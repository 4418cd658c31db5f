#pragma once
// The label font: Noto Sans CJK (its Traditional Chinese face), so that
// Chinese, pinyin and Latin text all render. OKAVEL_FONT (a file, optionally
// "file:index") overrides the choice. Bold text uses the family's bold file
// beside it (NotoSansCJK-Bold.ttc beside NotoSansCJK-Regular.ttc) where there
// is one. Fonts are opened once per pixel size and style.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace Okavel {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null (logged once) when no font can be opened.
    TTF_Font* Get(int pixelSize, bool bold, bool italic);
    const std::filesystem::path& file() const { return _file; }
    // The bold weight's file, or empty when the family has none beside the regular one.
    const std::filesystem::path& boldFile() const { return _boldFile; }

    // Where the CJK font is: the override, fontconfig's answer, or the known path.
    static std::pair<std::filesystem::path, long> Locate();
    // "<family>-Bold.<ext>" beside "<family>-Regular.<ext>", when it exists.
    static std::filesystem::path BoldBeside(const std::filesystem::path& regular);

private:
    std::filesystem::path _file;
    std::filesystem::path _boldFile;
    long _faceIndex = 0;
    bool _reported = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
};

} // namespace Okavel
