// The game screen drawn off screen: the letter tiles, the cells around them and
// the bombs are where the cells' objects say they are; the how-to-play pages
// and the second mission's world are drawn too. With OKAVEL_SCREENSHOT_DIR set
// the pictures are kept there.
#include "GameScreenFixture.h"

#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Brightwell::Quorrel::Testing {
namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            _s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (_s) SDL_FreeSurface(_s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return _s != nullptr; }
    // Screen coordinates: y from the bottom, as the pointer's.
    Rgb At(Okavel::Vector2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = _s->h - 1 - static_cast<int>(screen.y);
        const auto* p =
            static_cast<const Uint8*>(_s->pixels) + static_cast<std::ptrdiff_t>(y) * _s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* _s = nullptr;
};

class GameScreenPicture : public GameScreenTest {
protected:
    std::filesystem::path Shot(const std::string& name) {
        const char* keep = std::getenv("OKAVEL_SCREENSHOT_DIR");
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : folder.Path()) / name;
        EXPECT_TRUE(Okavel::RenderToPng(1280, 720, file)) << log.All();
        return file;
    }
    // A point of a cell in fractions of its side, from its lower-left corner.
    Okavel::Vector2 InCell(const GridCell* cell, float fx, float fy) {
        const auto corners = dynamic_cast<Okavel::RectTransform*>(cell->transform())->GetWorldCorners();
        auto* camera = Okavel::Camera::main();
        const Okavel::Vector2 low = camera->WorldToScreenPoint(corners[0]).xy();
        const Okavel::Vector2 high = camera->WorldToScreenPoint(corners[2]).xy();
        return {low.x + (high.x - low.x) * fx, low.y + (high.y - low.y) * fy};
    }
};

bool Cream(Rgb c) {
    return c.r > 225 && c.g > 215 && c.b > 180;
}
bool Green(Rgb c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}
bool Dark(Rgb c) {
    return c.r < 90 && c.g < 100 && c.b < 110;
}
bool Blue(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g;
}
bool Sand(Rgb c) {
    return c.r > 220 && c.g > 170 && c.b < 170;
}

TEST_F(GameScreenPicture, LettersCellsAndBombsAreDrawnWhereTheCellsAre) {
    OpenGame(DataManager::SerilizationMethod::KEY_VALUE_STORE);
    Wait(0.5);
    Picture start(Shot("gamescreen-start.png"));
    ASSERT_TRUE(start.ok());
    int letters = 0, bombs = 0;
    for (GridCell* cell : Cells()) {
        SCOPED_TRACE(cell->gameObject()->name);
        const Rgb margin = start.At(InCell(cell, 0.03f, 0.5f));
        EXPECT_TRUE(Green(margin)) << margin.r << " " << margin.g << " " << margin.b;
        if (cell->letter) {
            const Rgb tile = start.At(InCell(cell, 0.2f, 0.4f));
            EXPECT_TRUE(Cream(tile)) << tile.r << " " << tile.g << " " << tile.b;
            ++letters;
        }
        if (cell->isBomb) {
            const Rgb bomb = start.At(InCell(cell, 0.45f, 0.45f));
            EXPECT_TRUE(Dark(bomb)) << bomb.r << " " << bomb.g << " " << bomb.b;
            ++bombs;
        }
    }
    EXPECT_EQ(letters, 45);
    EXPECT_EQ(bombs, 4);

    SpellWord("CA");
    Wait(0.3);
    Shot("gamescreen-mid-word.png");
    SpellWord("T");
    ContinueAfterWord();
    SpellWord("DOG");
    ContinueAfterWord();
    Wait(1.5);
    ASSERT_TRUE(Shown("Canvas/Dialogs/WinDialog"));
    Picture win(Shot("gamescreen-win.png"));
    ASSERT_TRUE(win.ok());
    // The middle star of the win dialog is lit: gold at its centre.
    const Rgb star = win.At(ScreenOf(Find("Canvas/Dialogs/WinDialog/Stars/Two")));
    EXPECT_GT(star.r, 230);
    EXPECT_GT(star.g, 180);
    EXPECT_LT(star.b, 120);
}

TEST_F(GameScreenPicture, EachHowToPlayPageShowsItsPicture) {
    OpenGame(DataManager::SerilizationMethod::KEY_VALUE_STORE);
    const std::string dialog = "Canvas/Dialogs/HowToPlayDialog";
    TapObject("Canvas/GameUI/Side/HowToPlayButton");
    Wait(0.5);
    // Inside the picture's rounded frame, away from what is drawn on it.
    auto frame = [&] {
        const Okavel::Vector2 centre = ScreenOf(Find(dialog + "/Picture"));
        return Okavel::Vector2{centre.x - 200, centre.y + 120};
    };
    Picture first(Shot("howto-first-page.png"));
    ASSERT_TRUE(first.ok());
    const Rgb sky = first.At(frame());
    EXPECT_TRUE(sky.b > 240 && sky.r < 235) << sky.r << " " << sky.g << " " << sky.b;
    for (int n = 0; n < 3; ++n)
        TapObject(dialog + "/NextButton");
    Wait(0.2);
    Picture last(Shot("howto-last-page.png"));
    ASSERT_TRUE(last.ok());
    const Rgb lilac = last.At(frame());
    EXPECT_TRUE(lilac.r > 230 && lilac.g < 235 && lilac.b > 235)
        << lilac.r << " " << lilac.g << " " << lilac.b;
}

TEST_F(GameScreenPicture, TheSecondMissionIsPlayedUnderTheSea) {
    OpenGame(DataManager::SerilizationMethod::KEY_VALUE_STORE, 1, 7, 2);
    SpellWord("ST");
    Wait(0.5);
    Picture shot(Shot("mission2-level1.png"));
    ASSERT_TRUE(shot.ok());
    // Letter tiles cover almost all of these smaller cells; the bombs' cells show their tile.
    ASSERT_EQ(Cells().size(), 64u);
    ASSERT_FALSE(Bombs().empty());
    for (GridCell* cell : Bombs()) {
        SCOPED_TRACE(cell->gameObject()->name);
        const Rgb tile = shot.At(InCell(cell, 0.12f, 0.12f));
        EXPECT_TRUE(Blue(tile)) << tile.r << " " << tile.g << " " << tile.b;
    }
    const Rgb floor = shot.At({1265, 40});
    EXPECT_TRUE(Sand(floor)) << floor.r << " " << floor.g << " " << floor.b;
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
