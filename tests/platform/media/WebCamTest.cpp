// The live camera picture: a camera's YUYV or MJPEG frames become the
// preview's RGBA picture (the middle cut to the preview's shape, mirrored),
// the newest one reaches the texture, damaged frames are skipped, a camera
// that fails is reported once, and stopping never waits for a frame. The
// Video4Linux layer itself is run against what this machine has: no camera.
#include "tests/support/FakeCamera.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/core/Errors.h"
#include "platform/media/JPEGEncoder.h"
#include "platform/media/V4L2CameraDevice.h"
#include "platform/media/WebCam.h"
#include "platform/media/WebCamCapture.h"
#include "platform/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace Okavel;
using Okavel::Testing::FakeCamera;
using Okavel::Testing::Rgb;
using namespace std::chrono_literals;

namespace {

constexpr Rgb red{220, 40, 40}, blue{30, 60, 210}, green{40, 190, 60};

struct Capture {
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::unique_ptr<WebCamCapture> capture;
    Texture2D texture;

    explicit Capture(CameraPixelFormat pixels = CameraPixelFormat::YUYV, bool mirror = true) {
        camera->format.pixels = pixels;
        WebCamCapture::Settings s;
        s.mirror = mirror;
        capture = std::make_unique<WebCamCapture>(std::make_unique<FakeCamera::Device>(camera, "fake"), s);
    }
    bool Show(std::vector<std::uint8_t> frame) {
        camera->Deliver(std::move(frame));
        return capture->WaitForFrame(5s) && capture->UpdateTexture(texture);
    }
    Rgb At(int x, int y) const {
        const std::uint8_t* p = &texture.pixels()[(static_cast<size_t>(y) * texture.width() + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

void ExpectNear(Rgb got, Rgb want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

} // namespace

TEST(WebCamCapture, BothCameraFormatsBecomeTheMirroredMiddleOfThePictureAtThePreviewSize) {
    struct Case {
        CameraPixelFormat pixels;
        bool mirror;
        int tolerance;
    };
    for (Case c : {Case{CameraPixelFormat::YUYV, true, 6}, Case{CameraPixelFormat::YUYV, false, 6},
                   Case{CameraPixelFormat::MJPEG, true, 12}}) {
        SCOPED_TRACE(c.pixels == CameraPixelFormat::MJPEG ? "MJPEG" : "YUYV");
        Capture t(c.pixels, c.mirror);
        ASSERT_TRUE(t.capture->Start());
        auto frame =
            c.pixels == CameraPixelFormat::MJPEG ? t.camera->Mjpeg(red, blue) : t.camera->Yuyv(red, blue);
        ASSERT_TRUE(t.Show(std::move(frame)));
        ASSERT_EQ(t.texture.width(), 300);
        ASSERT_EQ(t.texture.height(), 400);
        // 640 x 480 cut to 3:4 keeps the middle 360 x 480: the halves stay halves.
        const Rgb left = c.mirror ? blue : red, right = c.mirror ? red : blue;
        ExpectNear(t.At(20, 200), left, c.tolerance, "left");
        ExpectNear(t.At(280, 200), right, c.tolerance, "right");
        ExpectNear(t.At(20, 5), left, c.tolerance, "top left");
    }
}

TEST(WebCamCapture, ThePreviewShowsTheNewestFrameAndSkipsDamagedOnes) {
    Capture t(CameraPixelFormat::MJPEG);
    ASSERT_TRUE(t.capture->Start());
    ASSERT_TRUE(t.Show(t.camera->Mjpeg(red, red)));
    EXPECT_FALSE(t.capture->UpdateTexture(t.texture)) << "no newer frame: nothing to upload";
    const auto version = t.texture.version();

    std::vector<std::uint8_t> damaged = {0xFF, 0xD8, 0x00, 0x13, 0x37};
    t.camera->Deliver(damaged);
    ASSERT_TRUE(t.Show(t.camera->Mjpeg(green, green)));
    EXPECT_EQ(t.capture->framesSkipped(), 1);
    EXPECT_EQ(t.capture->framesConverted(), 2);
    EXPECT_GT(t.texture.version(), version);
    ExpectNear(t.At(150, 200), green, 12, "the frame after the damaged one");
}

TEST(WebCamCapture, ACameraThatFailsIsReportedOnceAndOneThatCannotStartSaysWhy) {
    Capture t;
    ASSERT_TRUE(t.capture->Start());
    t.camera->Fail("unplugged");
    EXPECT_FALSE(t.capture->WaitForFrame(5s));
    EXPECT_EQ(t.capture->TakeFailure(), "fake: unplugged");
    EXPECT_EQ(t.capture->TakeFailure(), "");

    Capture refused;
    refused.camera->refuseStart = "busy";
    EXPECT_FALSE(refused.capture->Start());
    EXPECT_EQ(refused.capture->error(), "fake: busy");
    EXPECT_FALSE(refused.capture->running());
}

TEST(WebCamCapture, StoppingWakesAWorkerThatWaitsForAFrame) {
    Capture t;
    ASSERT_TRUE(t.capture->Start());
    t.capture->Stop(); // the camera never sends a frame: Stop must not wait for one
    EXPECT_FALSE(t.capture->running());
    ASSERT_TRUE(t.capture->Start());
    EXPECT_EQ(t.camera->starts(), 2);
    EXPECT_TRUE(t.Show(t.camera->Yuyv(green, green)));
}

TEST(V4L2CameraDevice, WhatIsNotACameraIsRefusedWithTheReason) {
    Okavel::Testing::TemporaryFolder folder("okavel-v4l2");
    const auto file = (folder.Path() / "video0").string();
    std::ofstream(file) << "not a camera";
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{file, "not a Video4Linux device"}, Case{"/dev/null", "not a Video4Linux device"},
          Case{(folder.Path() / "video9").string(), "cannot open: No such file or directory"}}) {
        V4L2CameraDevice device(c.path);
        EXPECT_FALSE(device.Start(640, 480, 30)) << c.path;
        EXPECT_EQ(device.error(), c.path + ": " + c.reason);
        CameraFrame frame;
        EXPECT_EQ(device.Read(frame), CameraDevice::ReadResult::Failed);
        EXPECT_FALSE(V4L2CameraDevice::IsCamera(c.path));
    }
}

TEST(WebCam, TheCameraListHoldsOnlyCaptureDevices) {
    Okavel::Testing::TemporaryFolder folder("okavel-cameras");
    std::ofstream(folder.Path() / "video0") << "a file, not a device";
    WebCam::SetDeviceFolder(folder.Path().string());
    EXPECT_TRUE(WebCam::Devices().empty());
    WebCam::SetDeviceFolder("");

    auto camera = std::make_shared<FakeCamera>();
    WebCam::SetBackend(std::make_shared<FakeCamera::Backend>(camera));
    EXPECT_EQ(WebCam::Devices(), std::vector<std::string>{"fake-camera"});
    WebCam::SetBackend(nullptr);
    // This machine's own list: whatever /dev holds, only cameras (none in a container).
    for (const auto& name : WebCam::Devices())
        EXPECT_TRUE(V4L2CameraDevice::IsCamera(name)) << name;
}

TEST(JPEGEncoder, APictureSurvivesTheRoundTripAndBadArgumentsAreRefused) {
    Okavel::Testing::TemporaryFolder folder("okavel-jpeg");
    constexpr int w = 64, h = 48;
    std::vector<std::uint8_t> rgba(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = y < h / 2 ? red : green;
            std::uint8_t* p = &rgba[(y * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g),
            p[2] = static_cast<std::uint8_t>(c.b), p[3] = 255;
        }
    auto bytes = JPEGEncoder::Encode(rgba.data(), w, h, w * 4);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    std::ofstream(folder.Path() / "p.jpg", std::ios::binary) << bytes;
    auto decoded = Texture2D::LoadFromFile(folder.Path() / "p.jpg");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), w);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &decoded->pixels()[(y * w + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    ExpectNear(at(10, 5), red, 10, "top");
    ExpectNear(at(10, 40), green, 10, "bottom");
    EXPECT_THROW(JPEGEncoder::Encode(rgba.data(), w, h, w * 2), ArgumentOutOfRangeException);
    EXPECT_THROW(JPEGEncoder::Encode(nullptr, w, h, w * 4), ArgumentOutOfRangeException);
}
