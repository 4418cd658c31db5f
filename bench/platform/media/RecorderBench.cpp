// Recording 1920 x 1080 at 30 frames/s: what the main thread pays per frame
// (copying the picture into the recorder's buffer) against what encoding on
// the main thread would cost (the encoder's own time per frame, measured by
// feeding it as fast as it takes frames), the encoder's throughput, and the
// frames dropped when the game runs on the wall clock.
//
//   bench_recorder [seconds]
#include "platform/media/MP4Recorder.h"
#include "platform/media/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Okavel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int width = 1920, height = 1080, rate = 30;

// A picture that changes every frame, so the encoder has real work.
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

// Picture quality of a written file: PSNR (dB) of its decoded pictures
// against the pictures committed for them, over R, G and B.
double Psnr(const std::filesystem::path& file, const std::vector<std::vector<std::uint8_t>>& pictures) {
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

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = seconds * rate;
    std::vector<std::vector<std::uint8_t>> pictures(
        8, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4));
    for (size_t i = 0; i < pictures.size(); ++i)
        Paint(pictures[i], static_cast<int>(i) * 5);
    std::vector<float> sound(1600 * 2, 0.1f);
    std::printf("encoder: %s, %d x %d at %d frames/s, %d s\n", MP4Recorder::VideoEncoderName().c_str(), width,
                height, rate, seconds);

    // Throughput and picture quality of each encoder setting, the encoder fed
    // as fast as it takes frames; the first is the previous default.
    MP4Recorder::SetWaitForEncoder(true);
    struct Choice {
        const char* preset;
        const char* tune;
    };
    const Choice choices[] = {
        {"veryfast", ""}, {"superfast", ""}, {"superfast", "zerolatency"}, {"ultrafast", ""}};
    const MP4Recorder::Settings defaults;
    std::printf("encoder threads %d\n", MP4Recorder::EncoderThreads(defaults));
    double baselineFps = 0, encodeMs = 0;
    for (const Choice& c : choices) {
        auto settings = Full("okavel-bench-throughput-");
        settings.preset = c.preset;
        settings.tune = c.tune;
        MP4Recorder r(settings);
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            r.CommitFrame(pictures[f % pictures.size()].data(), width, height, width * 4, f / double(rate));
            r.CommitSamples(sound.data(), 1600, f / double(rate));
        }
        r.FinishWriting();
        r.WaitUntilWritten();
        const double total = Ms(Clock::now() - start);
        const double fps = 1000.0 * frames / total;
        if (baselineFps == 0) baselineFps = fps;
        const bool isDefault = settings.preset == defaults.preset && settings.tune == defaults.tune;
        if (isDefault) encodeMs = total / frames;
        std::printf("%-10s %-12s throughput %6.1f frames/s (%5.2fx veryfast)  PSNR %5.2f dB  %6.0f kB%s\n",
                    c.preset, *c.tune ? c.tune : "-", fps, fps / baselineFps, Psnr(r.file(), pictures),
                    static_cast<double>(std::filesystem::file_size(r.file())) / 1000.0,
                    isDefault ? "   <- default" : "");
        std::filesystem::remove(r.file());
    }

    // The game on the wall clock: frames handed over at 30 frames/s, never waiting.
    MP4Recorder::SetWaitForEncoder(false);
    std::vector<double> commit;
    std::vector<int> dropTimes;
    long long dropped = 0, encoded = 0;
    {
        MP4Recorder r(Full("okavel-bench-live-"));
        auto next = Clock::now();
        for (int f = 0; f < frames; ++f) {
            auto start = Clock::now();
            r.CommitFrame(pictures[f % pictures.size()].data(), width, height, width * 4, f / double(rate));
            r.CommitSamples(sound.data(), 1600, f / double(rate));
            commit.push_back(Ms(Clock::now() - start));
            if (r.droppedFrames() > dropped) {
                dropped = r.droppedFrames();
                dropTimes.push_back(f);
            }
            next += std::chrono::microseconds(1'000'000 / rate);
            std::this_thread::sleep_until(next);
        }
        r.FinishWriting();
        r.WaitUntilWritten();
        dropped = r.droppedFrames();
        encoded = r.encodedFrames();
        std::filesystem::remove(r.file());
    }
    std::sort(commit.begin(), commit.end());
    std::printf("frames dropped at:");
    for (int f : dropTimes)
        std::printf(" %d", f);
    std::printf("\n");
    double mean = std::accumulate(commit.begin(), commit.end(), 0.0) / static_cast<double>(commit.size());
    std::printf("main thread per frame      mean %5.2f ms  median %5.2f ms  p95 %5.2f ms  max %5.2f ms (goal "
                "<= 2 ms)\n",
                mean, commit[commit.size() / 2], commit[commit.size() * 95 / 100], commit.back());
    std::printf("default (%s) on the wall clock: frames encoded %lld, dropped %lld of %d\n",
                defaults.preset.c_str(), encoded, dropped, frames);
    std::printf("baseline (encoding on the main thread) %.2f ms a frame: the worker saves %.1fx\n", encodeMs,
                encodeMs / mean);
    return 0;
}
