/*
 * Checks that sound survives the way through clips, WAV bytes and packaged files. Sine supplies
 * known samples that are written, read back and compared one by one, while Riff and Format put WAV
 * bytes together by hand to feed the parser damaged or unusual input. The packaged sound tests
 * place files in a content folder and load them through Resources, by a path without its
 * extension. Bad input has to give a null clip together with a reason, in the error string or in
 * the log.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Errors.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "tests/support/MissingTool.h"

namespace Okavel::Testing {
namespace {

// The peak of 0.8 stays clear of full scale, so integer formats do not clip. Channels differ in
// phase and odd ones are negated, so swapped or mixed channels cannot pass for right ones.
std::shared_ptr<AudioClip> Sine(int channels, int frequency, int frames) {
    auto clip = AudioClip::Create("sine", frames, channels, frequency);
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(f) * channels + c] =
                0.8f * static_cast<float>(std::sin(f * 0.05 + c)) * (c % 2 ? -1.0f : 1.0f);
    clip->SetData(data, 0);
    return clip;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipTest, DataWrapsAroundTheEndAndOffsetsOutsideAreRefused) {
    MemoryLogSink log;
    auto clip = AudioClip::Create("ring", 4, 2, 8000);
    EXPECT_EQ(clip->samples(), 4);
    // Four frames at 8000 per second last 0.0005 seconds; the two channels do not double the
    // length.
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    std::vector<float> in{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(clip->SetData(in, 3)); // frames 3, 0, 1
    std::vector<float> out(8);
    ASSERT_TRUE(clip->GetData(out, 0));
    // The three frames written from offset 3 land as 1, 2 in frame 3, then 3, 4 in frame 0 and 5,
    // 6 in frame 1. Frame 2 was not written and is still zero.
    EXPECT_THAT(out, ::testing::ElementsAre(3, 4, 5, 6, 0, 0, 1, 2));
    // Offset 4 is the first one past a clip of four frames: data may wrap around the end, but the
    // starting offset may not.
    EXPECT_FALSE(clip->GetData(out, 4));
    EXPECT_FALSE(clip->SetData(in, -1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the clip"));
    EXPECT_THROW(AudioClip::Create("empty", 0, 1, 8000), ArgumentException);
}

TEST(WavFileTest, RoundTripsEveryFormatInMonoAndStereo) {
    TempFolder folder;
    struct Case {
        WavSampleFormat format;
        // Follows the step size of each format. An 8-bit step is 1/128, so 1/250 allows for
        // rounding to the nearest value but not for a whole step off. Floats must come back
        // exactly.
        float tolerance;
    } cases[] = {{WavSampleFormat::Pcm8, 1.0f / 250},
                 {WavSampleFormat::Pcm16, 1.0f / 30000},
                 {WavSampleFormat::Pcm24, 1e-6f},
                 {WavSampleFormat::Pcm32, 1e-6f},
                 {WavSampleFormat::Float32, 0}};
    for (auto& c : cases) {
        for (int channels : {1, 2}) {
            // An odd number of frames makes the 8-bit and 24-bit mono data odd in length as well,
            // 1001 and 3003 bytes, so padding at the end of a chunk is covered.
            auto clip = Sine(channels, 22050, 1001);
            auto path = folder.root / ("clip" + std::to_string(static_cast<int>(c.format)) + "-" +
                                       std::to_string(channels) + ".wav");
            ASSERT_TRUE(WavFile::Write(path, *clip, c.format));
            auto back = WavFile::Read(path);
            ASSERT_TRUE(back) << static_cast<int>(c.format);
            EXPECT_EQ(back->name, path.stem().string());
            EXPECT_EQ(back->channels(), channels);
            EXPECT_EQ(back->frequency(), 22050);
            EXPECT_EQ(back->samples(), 1001);
            ASSERT_EQ(back->Samples().size(), clip->Samples().size());
            for (size_t i = 0; i < clip->Samples().size(); ++i)
                ASSERT_NEAR(back->Samples()[i], clip->Samples()[i], c.tolerance)
                    << "format " << static_cast<int>(c.format) << ", " << channels << " channels, sample "
                    << i;
        }
    }
}

// Builds a file from chunks so that each damage is one edit away from a good file.
std::vector<std::uint8_t> Riff(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& chunks,
                               bool pad = true) {
    // The RIFF size stays zero, so the files meant to be good are read only if the parser does not
    // depend on that field.
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (auto& [tag, body] : chunks) {
        out.insert(out.end(), tag.begin(), tag.end());
        auto n = static_cast<std::uint32_t>(body.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        out.insert(out.end(), body.begin(), body.end());
        // RIFF chunks start at even offsets. The padding byte is not counted in the chunk's own
        // size, which has already been written above.
        if (pad && n % 2) out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                 std::uint16_t bits, int blockAlign = -1) {
    // By default the block size is worked out, for example 2 channels * 16 bits / 8 = 4 bytes. A
    // caller can pass another value to make the header contradict itself.
    std::uint16_t align = blockAlign < 0 ? static_cast<std::uint16_t>(channels * bits / 8)
                                         : static_cast<std::uint16_t>(blockAlign);
    std::uint32_t byteRate = rate * align;
    std::vector<std::uint8_t> f;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            f.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Six fields, low byte first, 16 bytes in all: the plain format chunk without an extension.
    put(tag, 2), put(channels, 2), put(rate, 4), put(byteRate, 4), put(align, 2), put(bits, 2);
    return f;
}

TEST(WavFileTest, DamagedFilesAreRefusedWithAReason) {
    // Eight bytes are four good 16-bit mono samples, so cases that use them have to be refused for
    // their header or chunk order.
    std::vector<std::uint8_t> pcm(8, 0x40);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no chunks", Riff({})},
        {"data before format", Riff({{"data", pcm}, {"fmt ", Format(1, 1, 8000, 16)}})},
        {"format chunk too short", Riff({{"fmt ", {1, 0, 1, 0}}, {"data", pcm}})},
        {"no channels", Riff({{"fmt ", Format(1, 0, 8000, 16)}, {"data", pcm}})},
        {"no rate", Riff({{"fmt ", Format(1, 1, 0, 16)}, {"data", pcm}})},
        {"block size lies", Riff({{"fmt ", Format(1, 2, 8000, 16, 3)}, {"data", pcm}})},
        {"12-bit samples", Riff({{"fmt ", Format(1, 1, 8000, 12, 2)}, {"data", pcm}})},
        {"ADPCM", Riff({{"fmt ", Format(2, 1, 8000, 4, 1)}, {"data", pcm}})},
        {"16-bit float", Riff({{"fmt ", Format(3, 1, 8000, 16)}, {"data", pcm}})},
        {"no samples", Riff({{"fmt ", Format(1, 1, 8000, 16)}, {"data", {}}})},
        {"no data chunk", Riff({{"fmt ", Format(1, 1, 8000, 16)}})},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(WavFile::Parse(c.bytes, "x", error), nullptr) << c.what;
        // A null clip is not enough: the caller must also be told why.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(WavFileTest, UnknownChunksAreSkippedAndAFileCutShortKeepsItsWholeFrames) {
    // Three 16-bit samples, low byte first: 0x4000 is 16384 / 32768 = 0.5, 0xC000 is -0.5 and
    // 0x7FFF is the largest value, 32767 / 32768.
    std::vector<std::uint8_t> pcm{0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F};
    // The unknown chunk has three bytes, so a reader that forgets its padding byte looks for "fmt
    // " one byte too early.
    auto bytes = Riff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", Format(1, 1, 8000, 16)}, {"data", pcm}});
    std::string error;
    auto clip = WavFile::Parse(bytes, "x", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_THAT(clip->Samples(), ::testing::ElementsAre(0.5f, -0.5f, 32767 / 32768.0f));
    // Leaves three of the six data bytes although the chunk still claims six. That is one whole
    // sample and half of another, and the half is dropped.
    bytes.resize(bytes.size() - 3);
    clip = WavFile::Parse(bytes, "x", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), 1);
}

TEST(WavFileTest, EveryTruncationOfAGoodFileReadsOrFailsCleanly) {
    auto good = WavFile::Encode(*Sine(2, 8000, 40), WavSampleFormat::Pcm16);
    // Runs from an empty file up to and including the whole one, so cuts fall within the header,
    // between chunks and in the middle of a frame.
    for (size_t n = 0; n <= good.size(); ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        auto clip = WavFile::Parse(cut, "x", error);
        // Either outcome is accepted, but a clip may not claim more than the 40 frames encoded,
        // and a refusal needs a reason.
        if (clip) {
            EXPECT_LE(clip->samples(), 40);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // Sizes that point far past the end.
    for (size_t at : {4u, 16u, 40u}) {
        auto bad = good;
        // In a plain 44-byte WAV header these offsets hold the RIFF size, the format chunk size
        // and the data size. Each in turn becomes 0xFFFFFFFF, and a clip that is still read may
        // not grow beyond the real data.
        bad[at] = bad[at + 1] = bad[at + 2] = bad[at + 3] = 0xFF;
        std::string error;
        auto clip = WavFile::Parse(bad, "x", error);
        if (clip) {
            EXPECT_LE(clip->samples(), 40);
        }
    }
}

struct PackagedSoundTest : AudioTest {};

TEST_F(PackagedSoundTest, MissingOrDamagedFilesLoadAsNullWithALogLine) {
    std::filesystem::create_directories(content.root / "sounds");
    WriteBytes(content.root / "sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    // Begins with the Ogg signature but breaks off within the first page header, so the failure
    // has to come from decoding and not from the file type.
    WriteBytes(content.root / "sounds/broken2.ogg", {'O', 'g', 'g', 'S', 0, 2, 3, 4, 5});
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/missing"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read sound file"));
    EXPECT_TRUE(log.Contains("broken.wav"));
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/broken2"), nullptr);
    EXPECT_TRUE(log.Contains("broken2.ogg"));
}

TEST_F(PackagedSoundTest, OggAndWavClipsOfAFolderLoadInPathOrder) {
    auto folder = content.root / "Pinyin/a/b";
    std::filesystem::create_directories(folder / "more");
    auto ogg = folder / "61.ogg";
    // Makes 1.5 seconds of a mono tone at 44100 samples per second. The Ogg file comes from the
    // command line tool, so the test cannot go on without it.
    if (!RunFfmpeg("-f lavfi -i sine=frequency=440:duration=1.5:sample_rate=44100 -ac 1 -c:a libvorbis '" +
                   ogg.string() + "'"))
        OKAVEL_SKIP_OR_FAIL_MISSING("the ffmpeg command line cannot make an Ogg file here");
    ASSERT_TRUE(WavFile::Write(folder / "60.wav", *Sine(1, 16000, 16000)));
    ASSERT_TRUE(WavFile::Write(folder / "more/63.wav", *Sine(2, 8000, 4000)));
    WriteBytes(folder / "notes.txt", {'x'});

    auto clips = Resources::LoadAll<AudioClip>("Pinyin/a/b");
    // The three sounds include the one in the subfolder; the text file is passed over.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name, "60");
    EXPECT_EQ(clips[1]->name, "61");
    EXPECT_EQ(clips[2]->name, "63");
    EXPECT_EQ(clips[1]->frequency(), 44100);
    EXPECT_EQ(clips[1]->channels(), 1);
    // Looser than the check of the WAV clip below, since a lossy encoder works in blocks and need
    // not keep the exact length.
    EXPECT_NEAR(clips[1]->length(), 1.5, 0.03);
    EXPECT_EQ(clips[2]->channels(), 2);
    EXPECT_FLOAT_EQ(clips[2]->length(), 0.5f);
    // The decoded tone is a tone, not silence.
    float peak = 0;
    for (float s : clips[1]->Samples())
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f); // the generator's tone peaks at 1/8
    // Compares pointers: loading the clip by its own path gives the very object that LoadAll
    // returned, not a second decoded copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Pinyin/a/b/61"), clips[1]);
}

} // namespace
} // namespace Okavel::Testing
