// Recording 1920 x 1080 at 30 frames/s: what the main thread pays per frame
// (copying the picture into the recorder's buffer) against what encoding on
// the main thread would cost (the encoder's own time per frame, measured by
// feeding it as fast as it takes frames), the encoder's throughput, and the
// frames dropped when the game runs on the wall clock.
//
//   bench_recorder [seconds]
#include "platform/media/MP4Recorder.h"

#include <algorithm>
#include <chrono>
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
    s.file = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".mp4");
    return s;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int frames = seconds * rate;
    std::vector<std::vector<std::uint8_t>> pictures(8, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4));
    for (size_t i = 0; i < pictures.size(); ++i) Paint(pictures[i], static_cast<int>(i) * 5);
    std::vector<float> sound(1600 * 2, 0.1f);
    std::printf("encoder: %s, %d x %d at %d frames/s, %d s\n", MP4Recorder::VideoEncoderName().c_str(), width, height,
                rate, seconds);

    // Throughput: the encoder fed as fast as it takes frames.
    MP4Recorder::SetWaitForEncoder(true);
    double encodeMs = 0;
    {
        MP4Recorder r(Full("okavel-bench-throughput-"));
        auto start = Clock::now();
        for (int f = 0; f < frames; ++f) {
            r.CommitFrame(pictures[f % pictures.size()].data(), width, height, width * 4, f / double(rate));
            r.CommitSamples(sound.data(), 1600, f / double(rate));
        }
        r.FinishWriting();
        r.WaitUntilWritten();
        double total = Ms(Clock::now() - start);
        encodeMs = total / frames;
        std::printf("throughput                 %7.1f frames/s   (%.2f ms a frame on the encoder)\n",
                    1000.0 * frames / total, encodeMs);
        std::filesystem::remove(r.file());
    }

    // The game on the wall clock: frames handed over at 30 frames/s, never waiting.
    MP4Recorder::SetWaitForEncoder(false);
    std::vector<double> commit;
    long long dropped = 0, encoded = 0;
    {
        MP4Recorder r(Full("okavel-bench-live-"));
        auto next = Clock::now();
        for (int f = 0; f < frames; ++f) {
            auto start = Clock::now();
            r.CommitFrame(pictures[f % pictures.size()].data(), width, height, width * 4, f / double(rate));
            r.CommitSamples(sound.data(), 1600, f / double(rate));
            commit.push_back(Ms(Clock::now() - start));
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
    double mean = std::accumulate(commit.begin(), commit.end(), 0.0) / static_cast<double>(commit.size());
    std::printf("main thread per frame      mean %5.2f ms  median %5.2f ms  p95 %5.2f ms  max %5.2f ms (goal <= 2 ms)\n",
                mean, commit[commit.size() / 2], commit[commit.size() * 95 / 100], commit.back());
    std::printf("frames encoded %lld, dropped %lld of %d\n", encoded, dropped, frames);
    std::printf("baseline (encoding on the main thread) %.2f ms a frame: the worker saves %.1fx\n", encodeMs,
                encodeMs / mean);
    return 0;
}
