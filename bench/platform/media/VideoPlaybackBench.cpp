// Main-thread time per frame while a 1080p story video plays at 60 frames/s on
// the wall clock: today's synchronous design (decode and convert on the main
// thread, then copy into the texture) against the decode-ahead worker (the
// main thread only takes the finished picture). Prints both and their ratio.
//
//   bench_video_playback [video.mp4]
#include "platform/media/RegisterTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Texture2D.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

using namespace Okavel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double frameSeconds = 1.0 / 60;

struct Figures {
    std::vector<double> ms;
    long long pictures = 0;
    double Mean() const {
        return std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    }
    double Percentile(double p) const {
        auto sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
    }
    void Print(const char* name) const {
        std::printf("%-34s mean %6.2f ms  median %6.2f ms  p95 %6.2f ms  max %6.2f ms  pictures %lld\n", name,
                    Mean(), Percentile(0.5), Percentile(0.95), *std::max_element(ms.begin(), ms.end()),
                    pictures);
    }
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Today's design: each frame decodes up to the clock and copies the picture.
Figures Synchronous(const std::filesystem::path& file, double seconds, double& openMs) {
    std::string error;
    auto opening = Clock::now();
    auto decoder = VideoDecoder::Open(file, 48000, 2, error);
    openMs = Since(opening);
    Figures f;
    if (!decoder) return f;
    Texture2D texture(decoder->width(), decoder->height());
    long long shown = -1;
    for (double t = 0; t < seconds; t += frameSeconds) {
        auto start = Clock::now();
        decoder->DecodeTo(t);
        decoder->PendingAudio().clear();
        if (decoder->frameVersion() != shown) {
            shown = decoder->frameVersion();
            texture.SetPixels(decoder->width(), decoder->height(), decoder->FrameRGBA());
            ++f.pictures;
        }
        f.ms.push_back(Since(start));
    }
    return f;
}

// The player with its decode-ahead worker, in real time as a window runs it.
Figures DecodeAhead(const std::filesystem::path& file, double seconds, double& chooseMs) {
    Figures f;
    AudioSystem::Instance().ConfigureHeadless(48000, 2);
    VideoPlayer::SetDecoding(true);
    VideoPlayer::SetExactFrames(false);
    Engine engine;
    auto clip = VideoClip::Open(file);
    if (!clip) return f;
    auto* screen = engine.CreateObject("Screen");
    auto* player = screen->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    screen->AddComponent<RawImage>();
    screen->AddComponent<VideoTexture>();
    engine.Step(frameSeconds);
    // Choosing the video, as a button does: the file is opened on the worker.
    auto choosing = Clock::now();
    player->clip = clip;
    player->Play();
    chooseMs = Since(choosing);
    // The first picture is on the screen before the clock runs, as when a screen opens.
    while (player->frameVersion() == 0) {
        VideoPlayer::SetExactFrames(true);
        player->SetTime(0);
        VideoPlayer::SetExactFrames(false);
    }
    long long shown = player->frameVersion();
    auto next = Clock::now();
    for (double t = 0; t < seconds; t += frameSeconds) {
        next += std::chrono::microseconds(static_cast<long long>(frameSeconds * 1e6));
        auto start = Clock::now();
        engine.Step(frameSeconds);
        f.ms.push_back(Since(start));
        if (player->frameVersion() != shown) {
            shown = player->frameVersion();
            ++f.pictures;
        }
        std::this_thread::sleep_until(next);
    }
    VideoPlayer::SetDecoding(false);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    Okavel::Media::RegisterTypes();
    std::filesystem::path file = argc > 1 ? argv[1] : OKAVEL_BENCH_VIDEO;
    auto clip = VideoClip::Open(file);
    if (!clip) {
        std::fprintf(stderr, "bench_video_playback: cannot open %s\n", file.string().c_str());
        return 1;
    }
    double seconds = clip->length();
    std::printf("%s: %dx%d, %.0f frames/s, %.1f s, frames of %.1f ms at 60 frames/s\n",
                file.filename().c_str(), clip->width, clip->height, clip->frameRate, seconds,
                frameSeconds * 1000);
    double openMs = 0, chooseMs = 0;
    auto sync = Synchronous(file, seconds, openMs);
    auto ahead = DecodeAhead(file, seconds, chooseMs);
    if (sync.ms.empty() || ahead.ms.empty()) return 1;
    sync.Print("synchronous (today)");
    ahead.Print("decode-ahead worker");
    std::printf("main-thread time per frame: %.1fx less with the worker (mean), %.1fx at p95; "
                "pictures due %.0f\n",
                sync.Mean() / ahead.Mean(), sync.Percentile(0.95) / ahead.Percentile(0.95),
                seconds * clip->frameRate);
    std::printf("choosing the video on the main thread: %.2f ms opening it there, %.2f ms with the worker\n",
                openMs, chooseMs);
    return 0;
}
