#include "platform/ui/Sprite.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Okavel;

TEST(Sprite, PicturesLoadFromPngThroughResourcesWithoutADisplay) {
    auto root = std::filesystem::temp_directory_path() / ("okavel-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Pictures");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    ASSERT_EQ(IMG_SavePNG(s, (root / "Pictures" / "b.png").string().c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(s, (root / "Pictures" / "a.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(root / "Pictures" / "broken.png") << "not a picture";
    Resources::SetRoot(root);

    auto sprite = Resources::Load<Sprite>("Pictures/b");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->name, "b");
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 2}));
    const auto& px = sprite->texture->pixels();
    ASSERT_EQ(px.size(), 3u * 2 * 4);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ((std::vector<int>{px[4], px[5], px[6], px[7]}), (std::vector<int>{10, 20, 30, 255}));

    // Settings beside a picture: pixels per unit, pivot and a border clamped to the picture.
    std::ofstream(root / "Pictures" / "a.sprite.json")
        << R"({"pixelsPerUnit":50,"pivot":[0,1],"border":[1,1,9,9]})";
    auto framed = Sprite::LoadFromFile(root / "Pictures" / "a.png");
    ASSERT_TRUE(framed);
    EXPECT_FLOAT_EQ(framed->pixelsPerUnit, 50);
    EXPECT_EQ(framed->pivot, (Vector2{0, 1}));
    EXPECT_FLOAT_EQ(framed->border.left, 1);
    EXPECT_FLOAT_EQ(framed->border.right, 2);
    EXPECT_FLOAT_EQ(framed->border.top, 1);
    std::ofstream(root / "Pictures" / "b.sprite.json") << "{broken";
    {
        MemoryLogSink warned;
        auto plain = Sprite::LoadFromFile(root / "Pictures" / "b.png");
        ASSERT_TRUE(plain);
        EXPECT_TRUE(plain->border.IsZero());
        EXPECT_TRUE(warned.Contains(LogLevel::Warning, "b.sprite.json"));
    }

    MemoryLogSink sink;
    auto all = Resources::LoadAll<Sprite>("Pictures");
    ASSERT_EQ(all.size(), 2u); // the broken file is reported and left out
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "broken.png"));
    EXPECT_EQ(Resources::Load<Sprite>("Pictures/none"), nullptr);

    Image image;
    image.type = Image::Type::Filled;
    for (auto [given, drawn] : {std::pair{-1.0f, 0.0f}, {0.3f, 0.3f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
        image.fillAmount = given;
        EXPECT_FLOAT_EQ(image.ClampedFillAmount(), drawn);
    }
    Resources::SetRoot("content");
    std::filesystem::remove_all(root);
}
