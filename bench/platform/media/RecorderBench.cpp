// Recording 1920 x 1080 at 30 frames/s.
//
// 1. The encoder: throughput (fed as fast as it takes frames) and picture
//    quality (PSNR of the decoded file against what was committed) for each
//    libx264 setting, the previous default first.
// 2. The game on the wall clock: a window (SDL's dummy video driver, a real
//    window renderer without a display) shows a new picture every frame and
//    the frame hook reads it back and hands it to the live recorder. What the
//    main thread pays per frame for that hook, in the previous design (read
//    back converted to RGBA into the renderer's buffer, then copied into the
//    recorder's) and in this one (read back in the window's own order into a
//    pooled buffer the recorder keeps); the frames each one dropped.
// 3. The baseline: encoding on the main thread would cost the encoder's time
//    per frame.
//
//   bench_recorder [seconds]
#include "platform/media/RegisterTypes.h"
#include "platform/desktop/RegisterTypes.h"
#include "platform/desktop/FrameReadback.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/VideoDecoder.h"
#include "platform/ui/FrameListeners.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Okavel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int width = 1920, height = 1080, rate = 30;
using Pictures = std::vector<std::vector<std::uint8_t>>;

// A picture that changes everywhere every frame: the encoder's hardest case.
void Paint(std::vector<std::uint8_t>& rgba, int frame) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x + frame * 7);
            p[1] = static_cast<std::uint8_t>(y - frame * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) + frame);
            p[3] = 255;
        }
}

MP4Recorder::Settings Full(const char* name) {
    MP4Recorder::Settings s;
    s.width = width;
    s.height = height;
    s.frameRate = rate;
    s.videoBitRate = 5909760;
    s.file =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".mp4");
    return s;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// PSNR (dB) of a written file's decoded pictures against the pictures committed for them, over R, G and B.
double Psnr(const std::filesystem::path& file, const Pictures& pictures) {
    std::string error;
    auto decoder = VideoDecoder::Open(file, 48000, 2, error);
    if (!decoder) return 0;
    double squared = 0, samples = 0;
    std::vector<std::uint8_t> rgba;
    while (decoder->Advance()) {
        const long long f = std::llround(decoder->CurrentTime() * rate);
        decoder->ConvertInto(rgba);
        const auto& source = pictures[static_cast<size_t>(f) % pictures.size()];
        if (rgba.size() != source.size()) return 0;
        for (size_t i = 0; i < rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            const double d = double(rgba[i]) - double(source[i]);
            squared += d * d;
        }
        samples += static_cast<double>(rgba.size()) * 3 / 4;
    }
    return squared > 0 ? 10 * std::log10(255.0 * 255.0 * samples / squared) : 0;
}

struct Live {
    std::vector<double> hookMs;
    long long dropped = 0, encoded = 0;
    void Print(const char* name) {
        std::sort(hookMs.begin(), hookMs.end());
        const double mean =
            std::accumulate(hookMs.begin(), hookMs.end(), 0.0) / static_cast<double>(hookMs.size());
        std::printf(
            "%-34s mean %5.2f ms  median %5.2f ms  p95 %5.2f ms  max %6.2f ms   dropped %lld of %zu\n", name,
            mean, hookMs[hookMs.size() / 2], hookMs[hookMs.size() * 95 / 100], hookMs.back(), dropped,
            hookMs.size());
    }
    double Mean() const {
        return std::accumulate(hookMs.begin(), hookMs.end(), 0.0) / static_cast<double>(hookMs.size());
    }
};

// The window shows pictures[f] each frame; `hook` is the frame hook under test.
Live RunLive(SDL_Renderer* renderer, SDL_Texture* screen, const Pictures& pictures, int frames,
             const std::function<void(MP4Recorder&, int)>& hook, const char* preset = nullptr) {
    Live live;
    auto settings = Full("okavel-bench-live-");
    if (preset) settings.preset = preset;
    MP4Recorder r(settings);
    auto next = Clock::now();
    std::vector<float> sound(1600 * 2, 0.1f);
    for (int f = 0; f < frames; ++f) {
        SDL_UpdateTexture(screen, nullptr, pictures[static_cast<size_t>(f) % pictures.size()].data(),
                          width * 4);
        SDL_RenderCopy(renderer, screen, nullptr, nullptr);
        // The drawing itself is the renderer's, not the hook's: SDL batches it and
        // a GL driver defers it, so one pixel is read to have it done before the clock starts.
        SDL_Rect corner{0, 0, 1, 1};
        std::uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        auto start = Clock::now();
        hook(r, f);
        r.CommitSamples(sound.data(), 1600, f / double(rate));
        live.hookMs.push_back(Ms(Clock::now() - start));
        SDL_RenderPresent(renderer);
        next += std::chrono::microseconds(1'000'000 / rate);
        std::this_thread::sleep_until(next);
    }
    r.FinishWriting();
    r.WaitUntilWritten();
    live.dropped = r.droppedFrames();
    live.encoded = r.encodedFrames();
    std::filesystem::remove(r.file());
    return live;
}

} // namespace

int main(int argc, char** argv) {
    Okavel::Media::RegisterTypes();
    Okavel::Desktop::RegisterTypes();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = seconds * rate;
    Pictures pictures(8, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4));
    for (size_t i = 0; i < pictures.size(); ++i)
        Paint(pictures[i], static_cast<int>(i) * 5);
    std::vector<float> sound(1600 * 2, 0.1f);
    const MP4Recorder::Settings defaults;
    std::printf("encoder: %s, %d x %d at %d frames/s, %d s, %d encoder threads\n",
                MP4Recorder::VideoEncoderName().c_str(), width, height, rate, seconds,
                MP4Recorder::EncoderThreads(defaults));

    MP4Recorder::SetWaitForEncoder(true);
    struct Choice {
        const char* preset;
        const char* tune;
    };
    const Choice choices[] = {
        {"veryfast", ""}, {"superfast", ""}, {"superfast", "zerolatency"}, {"ultrafast", ""}};
    double baselineFps = 0, encodeMs = 0;
    for (const Choice& c : choices) {
        auto settings = Full("okavel-bench-throughput-");
        settings.preset = c.preset;
        settings.tune = c.tune;
        MP4Recorder r(settings);
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            r.CommitFrame(pictures[static_cast<size_t>(f) % pictures.size()].data(), width, height, width * 4,
                          f / double(rate));
            r.CommitSamples(sound.data(), 1600, f / double(rate));
        }
        r.FinishWriting();
        r.WaitUntilWritten();
        const double total = Ms(Clock::now() - start);
        const double fps = 1000.0 * frames / total;
        if (baselineFps == 0) baselineFps = fps;
        const bool isDefault = settings.preset == defaults.preset && settings.tune == defaults.tune;
        if (isDefault) encodeMs = total / frames;
        std::printf("%-10s %-12s throughput %6.1f frames/s (%4.2fx veryfast)  PSNR %5.2f dB  %6.0f kB%s\n",
                    c.preset, *c.tune ? c.tune : "-", fps, fps / baselineFps, Psnr(r.file(), pictures),
                    static_cast<double>(std::filesystem::file_size(r.file())) / 1000.0,
                    isDefault ? "   <- default" : "");
        std::filesystem::remove(r.file());
    }

    // The game on the wall clock: never waiting for the encoder.
    MP4Recorder::SetWaitForEncoder(false);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::printf("no window renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_Texture* screen =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    std::printf("window: %s video driver, %s renderer, %s pixels\n", SDL_GetCurrentVideoDriver(), info.name,
                SDL_GetPixelFormatName(SDL_GetWindowPixelFormat(window)));

    std::vector<std::uint8_t> rendererPixels(static_cast<size_t>(width) * height * 4);
    Live before = RunLive(renderer, screen, pictures, frames, [&](MP4Recorder& r, int f) {
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rendererPixels.data(), width * 4);
        r.CommitFrame(rendererPixels.data(), width, height, width * 4, f / double(rate));
    });
    FrameReadback readback(renderer);
    MP4Recorder* live = nullptr;
    int liveFrame = 0;
    int id = FrameListeners::Add(
        [&](const FramePixels& frame) { live->CommitFrame(frame, liveFrame / double(rate)); });
    Live after = RunLive(renderer, screen, pictures, frames, [&](MP4Recorder& r, int f) {
        live = &r;
        liveFrame = f;
        readback.Publish(width, height);
    });
    auto publish = [&](MP4Recorder& r, int f) {
        live = &r;
        liveFrame = f;
        readback.Publish(width, height);
    };
    Live previousPreset = RunLive(renderer, screen, pictures, frames, publish, "veryfast");
    FrameListeners::Remove(id);
    std::printf("frame hook on the main thread (goal <= 2 ms a frame), recording with %s:\n",
                defaults.preset.c_str());
    before.Print("  before (RGBA read-back + copy)");
    after.Print("  now (own order, pooled, kept)");
    std::printf("  now / before: %.2fx the main-thread time\n", after.Mean() / before.Mean());
    std::printf("the previous preset on the wall clock:\n");
    previousPreset.Print("  veryfast, hook now");
    std::printf("baseline: encoding on the main thread would cost %.2f ms a frame (%.1fx the hook now)\n",
                encodeMs, encodeMs / after.Mean());
    SDL_DestroyTexture(screen);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
