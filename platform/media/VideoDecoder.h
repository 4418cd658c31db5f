#pragma once
// Decodes one video file forward in time: the picture shown at a given second
// as RGBA, and the sound decoded on the way, converted to the mixer's format.
// Going back, or far ahead, seeks to the key frame before the target.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Okavel {

class VideoDecoder {
public:
    // Null with the reason in error.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& path, int audioRate,
                                              int audioChannels, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False when the picture could not be brought to that time (end of file, damage).
    bool DecodeTo(double seconds);
    // Where the next DecodeTo starts; sound decoded before it is dropped.
    void Seek(double seconds);

    // Stepping one picture at a time, for a reader that runs ahead of the clock:
    // Advance makes the next decoded picture the current one without converting
    // it (false at the end), NextTime tells when the picture after it is due,
    // and ConvertInto writes the current picture as RGBA.
    bool Advance();
    std::optional<double> NextTime();
    double CurrentTime() const;
    void ConvertInto(std::vector<std::uint8_t>& rgba);

    const std::vector<std::uint8_t>& FrameRGBA() const { return _rgba; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Changes whenever FrameRGBA does.
    long long frameVersion() const { return _version; }

    // Sound decoded since the last TakeAudio, interleaved in the mixer's format.
    std::vector<float>& PendingAudio() { return _audio; }
    bool HasAudio() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    bool ReceiveVideo();
    void DecodeAudioPacket();
    void Convert();
    bool ConvertTo(std::uint8_t* rgba);

    std::unique_ptr<State> _s;
    std::vector<std::uint8_t> _rgba;
    std::vector<float> _audio;
    int _width = 0, _height = 0;
    long long _version = 0;
};

} // namespace Okavel
