/*
 * Checks that a desktop command line becomes a set of options or is refused with one exact message
 * naming the option at fault. Accepted lines give a result whose fields are compared one by one;
 * refused lines give an empty result and leave the reason in the caller's error string.
 */
#include "platform/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

using namespace Okavel;

TEST(DesktopOptions, CommandLinesAreReadOrRefusedWithTheReason) {
    std::string error;
    auto o = DesktopOptions::Parse({"--content", "c", "--scene", "Sample", "--frames", "30", "--screenshot",
                                    "s.png", "--width", "640", "--height", "480"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->content, "c");
    EXPECT_EQ(o->scene, "Sample");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 480);
    auto shot = DesktopOptions::Parse({"--scene", "S", "--screenshot", "s.png"}, error);
    ASSERT_TRUE(shot);
    // A screenshot without a frame count means one frame; with neither option the count is -1.
    EXPECT_EQ(shot->frames, 1);
    EXPECT_EQ(DesktopOptions::Parse({"--scene", "S"}, error)->frames, -1);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--content", "c"}, "--scene is required"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "--content", "c"}, "--scene needs a value"},
        {{"--scene", "S", "--frames", "-1"}, "--frames needs a whole number in range"},
        {{"--scene", "S", "--width", "0"}, "--width needs a whole number in range"},
        {{"--scene", "S", "--height", "9x"}, "--height needs a whole number in range"},
        {{"--scene", "S", "--fullscreen"}, "unknown option --fullscreen"},
    };
    for (auto& k : cases) {
        // Two neighbouring cases expect the same message, so a leftover from the first could pass
        // for the second's.
        error.clear();
        EXPECT_FALSE(DesktopOptions::Parse(k.args, error));
        EXPECT_EQ(error, k.error);
    }
}
