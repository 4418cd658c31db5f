/*
 * Turns a media file into plain values by running command-line tools and reading what they print.
 * ReadCommand starts the process for the others: ProbeFile parses its text as JSON, while
 * DecodePictures and DecodeSound cut its raw bytes into frames and float samples. Rms and
 * DominantFrequency then measure such samples without running anything. A tool that fails shows up
 * as a Probe whose ok is false, or as empty or shorter data.
 */
#pragma once
// Reads a recorded file back with Debian's ffprobe and ffmpeg, as a player
// would: its streams, its pictures (scaled down) and its sound.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace RecordingTesting {

// Inside single quotes the shell has no escape, so a quote closes the string, adds an escaped one
// and opens it again: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    // Appending by count keeps zero bytes, which raw pictures and sound are full of.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

struct Probe {
    nlohmann::json video, audio;
    double duration = 0;
    bool ok = false;
};

inline Probe ProbeFile(const std::filesystem::path& file) {
    Probe p;
    auto text = ReadCommand("ffprobe -v error -show_streams -show_format -of json " + Quote(file.string()));
    // The last argument turns off exceptions, so empty or broken text comes back as a discarded
    // value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("streams")) return p;
    for (auto& s : j["streams"]) {
        // With several streams of one kind the last one wins; a kind that is absent stays a null
        // value.
        if (s.value("codec_type", "") == "video") p.video = s;
        if (s.value("codec_type", "") == "audio") p.audio = s;
    }
    p.duration = std::stod(j["format"].value("duration", "0"));
    p.ok = true;
    return p;
}

// Every picture, RGB at width x height.
inline std::vector<std::vector<std::uint8_t>> DecodePictures(const std::filesystem::path& file, int width,
                                                             int height) {
    // Passthrough neither repeats nor drops pictures to hold a steady rate, so the number of
    // frames is the number decoded.
    auto bytes =
        ReadCommand("ffmpeg -v error -i " + Quote(file.string()) + " -vf scale=" + std::to_string(width) +
                    ":" + std::to_string(height) + " -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -");
    std::vector<std::vector<std::uint8_t>> frames;
    const size_t size = static_cast<size_t>(width) * height * 3;
    // A last picture that was cut off is left out. At 192 x 108 each takes 62208 bytes.
    for (size_t at = 0; at + size <= bytes.size(); at += size)
        frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return frames;
}

// The sound mixed to mono at rate.
inline std::vector<float> DecodeSound(const std::filesystem::path& file, int rate) {
    auto bytes = ReadCommand("ffmpeg -v error -i " + Quote(file.string()) + " -vn -ac 1 -ar " +
                             std::to_string(rate) + " -f f32le -");
    std::vector<float> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    return samples;
}

inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The strongest frequency between 100 Hz and 2 kHz to the hertz (Goertzel over
// a Hann window, so that a tone between the probed frequencies still wins).
inline double DominantFrequency(const std::vector<float>& s, int rate) {
    std::vector<double> windowed(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        windowed[i] =
            s[i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(s.size())));
    // Starting below zero lets the first probe win even at zero power, so silent or empty input
    // gives 100.
    double best = 0, bestPower = -1;
    for (double f = 100; f <= 2000; f += 1) {
        const double c = 2 * std::cos(2 * M_PI * f / rate);
        double a = 0, b = 0;
        for (double v : windowed) {
            double n = v + c * a - b;
            b = a;
            a = n;
        }
        // The power at f comes from the last two states alone, so f need not fit a whole number of
        // cycles into the samples.
        double power = a * a + b * b - c * a * b;
        if (power > bestPower) bestPower = power, best = f;
    }
    return best;
}

} // namespace RecordingTesting
