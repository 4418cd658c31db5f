// Pictures whose headers claim more than any screen could show are refused
// from the header, before a byte is decoded, once, with a message naming them.
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/ImageHeader.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

#include "tests/support/OversizedPictures.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Okavel;

namespace {

size_t Count(const MemoryLogSink& log, const std::string& text) {
    size_t n = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find(text) != std::string::npos) ++n;
    return n;
}

TEST(PictureLimits, HeadersClaimingHugePicturesAreRefusedBeforeDecodingAndOnlyOnce) {
    Testing::TemporaryFolder root("okavel-limits");
    std::filesystem::create_directories(root.Path() / "Pictures");
    struct Case {
        const char* name;
        std::string bytes;
        const char* claim; // empty: loads
    };
    const Case cases[] = {
        {"giant.png", Testing::PngClaiming(20000, 20000), "20000 x 20000 pixels"},
        {"widest.png", Testing::PngClaiming(65535, 65535), "65535 x 65535 pixels"},
        {"toowide.png", Testing::PngClaiming(9000, 2), "9000 x 2 pixels"},
        {"overbudget.png", Testing::PngClaiming(6000, 6000), "6000 x 6000 pixels"},
        {"giant.jpg", Testing::JpegClaiming(20000, 20000), "20000 x 20000 pixels"},
        {"giant.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><rect width="9" height="9"/></svg>)",
         "20000 x 20000 pixels"},
        {"viewbox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30000 100"><rect width="9" height="9"/></svg>)",
         "30000 x 100 pixels"},
        {"inches.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100in" height="1in"></svg>)", "9600 x 96 pixels"},
        {"small.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" stroke-width="90000"><rect width="4" height="2" fill="#f00"/></svg>)",
         ""},
    };
    for (const auto& c : cases)
        std::ofstream(root.Path() / "Pictures" / c.name, std::ios::binary) << c.bytes;
    Resources::SetRoot(root.Path());
    MemoryLogSink log;
    for (const auto& c : cases) {
        const std::string path = "Pictures/" + std::filesystem::path(c.name).stem().string();
        const auto file = root.Path() / "Pictures" / c.name;
        auto picture = Texture2D::LoadFromFile(file);
        if (!*c.claim) {
            ASSERT_TRUE(picture) << c.name << "\n" << log.All();
            EXPECT_EQ(picture->width(), 4);
            EXPECT_EQ(picture->height(), 2);
            continue;
        }
        EXPECT_FALSE(picture) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Image '" + file.string() + "' is refused: " + c.claim))
            << c.name << "\n" << log.All();
    }

    // Through the resource loader a refused file is read once, however often it is asked for.
    const size_t before = Count(log, "giant.png");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Resources::Load<Sprite>("Pictures/giant"), nullptr);
    EXPECT_EQ(Count(log, "giant.png"), before + 1) << log.All();
    Resources::SetRoot("content");
}

TEST(PictureLimits, HeadersGiveTheSizeOrSayTheyCannot) {
    struct Case {
        std::string bytes;
        ImageHeader::Format format;
        std::int64_t width, height;
    };
    const Case cases[] = {
        {Testing::PngClaiming(640, 480), ImageHeader::Format::Png, 640, 480},
        {std::string("\x89PNG\r\n\x1a\n", 8) + "short", ImageHeader::Format::Unknown, 0, 0},
        {Testing::JpegClaiming(1920, 1080), ImageHeader::Format::Jpeg, 1920, 1080},
        {std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), ImageHeader::Format::Unknown, 0, 0},
        {R"(<?xml version="1.0"?><svg width="30mm" height="2cm"/>)", ImageHeader::Format::Svg, 114, 76},
        {R"(<svg width="50%" height="10"/>)", ImageHeader::Format::Svg, 0, 0},
        {"not a picture", ImageHeader::Format::Unknown, 0, 0},
    };
    for (const auto& c : cases) {
        const auto header = ImageHeader::Read(c.bytes);
        EXPECT_EQ(header.format, c.format) << c.bytes;
        EXPECT_EQ(header.width, c.width) << c.bytes;
        EXPECT_EQ(header.height, c.height) << c.bytes;
    }
}

} // namespace
