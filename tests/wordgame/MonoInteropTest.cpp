// Our progress files against the platform's own serializers running on Mono:
// each side reads what the other wrote, and where the platform's output is
// deterministic ours matches it byte for byte.
#include "MonoPeer.h"
#include "WordgameFixture.h"

#include "wordgame/utility/Base64.h"
#include "wordgame/utility/FileManager.h"
#include "wordgame/utility/NrbfReader.h"
#include "wordgame/utility/NrbfWriter.h"
#include "wordgame/utility/SerializationException.h"
#include "wordgame/utility/TextEncoding.h"
#include "wordgame/utility/XmlMissionsReader.h"
#include "wordgame/utility/XmlMissionsWriter.h"

#include <cstdlib>
#include <fmt/format.h>

#include "tests/support/MissingTool.h"

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::NrbfReader;
using Utility::NrbfWriter;
using Utility::XmlMissionsReader;
using Utility::XmlMissionsWriter;

// Checks the game's binary and XML progress formats against Mono's serializers by exchanging files
// with a peer process. Records travel to and from the peer as the text that DumpRecords produces,
// and results are compared as that text or as raw bytes. MonoInteropTest runs its cases once per
// format, while the later fixtures name the format themselves and go on to float bits, stored
// Base64 texts and edited files. The exchange files have fixed names in a temporary folder, so
// each call overwrites those of the one before. SetUp checks that the peer is available before a
// test body uses it.
class MonoInteropTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Without Mono the outcome depends on the environment: OKAVEL_REQUIRE_MONO makes it a
        // failure, and FAIL returns before the skip macro is reached.
        if (!MonoPeer::Get().Available()) {
            if (std::getenv("OKAVEL_REQUIRE_MONO"))
                FAIL() << "Mono is required here: " << MonoPeer::Get().Reason();
            OKAVEL_SKIP_OR_FAIL_MISSING("Mono's serializers: " << MonoPeer::Get().Reason());
        }
    }

    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    // Only "bin" selects the binary writer; any other parameter means XML. Read makes the same
    // choice, so the two stay paired.
    std::string Write(const MissionDataList& list) const {
        return std::string(GetParam()) == "bin" ? NrbfWriter::Write(list) : XmlMissionsWriter::Write(list);
    }
    MissionDataList Read(const std::string& bytes) const {
        return std::string(GetParam()) == "bin" ? NrbfReader::Read(bytes) : XmlMissionsReader::Read(bytes);
    }

    // Mono builds the records from their text form and serializes them.
    std::string MonoWrite(const MissionDataList& list) const {
        WriteFile(Path("records.txt"), DumpRecords(list));
        // EXPECT is used because ASSERT contains a plain return and does not compile in a function
        // that returns a value.
        EXPECT_TRUE(MonoPeer::Get().Run("write " + std::string(GetParam()) + " " +
                                        MonoPeer::Quote(Path("records.txt")) + " " +
                                        MonoPeer::Quote(Path("mono.out"))));
        return ReadFile(Path("mono.out"));
    }

    // Mono deserializes a file and gives the records' text form back.
    std::string MonoRead(const std::string& bytes) const {
        WriteFile(Path("ours.in"), bytes);
        // The old dump is removed first, so a run that writes nothing cannot pass off the previous
        // sample's records as its own.
        std::filesystem::remove(Path("dump.txt"));
        EXPECT_TRUE(MonoPeer::Get().Run("read " + std::string(GetParam()) + " " +
                                        MonoPeer::Quote(Path("ours.in")) + " " +
                                        MonoPeer::Quote(Path("dump.txt"))));
        return ReadFile(Path("dump.txt"));
    }

    // Sizes that cover empty lists, shared empty arrays, every null-run form.
    static std::vector<MissionDataList> Samples() {
        // The arguments are the number of missions and the number of levels in each, so the last
        // of these has 5 missions with 300 levels apiece.
        std::vector<MissionDataList> samples{SampleProgress(0, 0), SampleProgress(1, 1), SampleProgress(3, 5),
                                             SampleProgress(5, 300)};
        MissionDataList odd = SampleProgress(4, 3);
        // One third has no finite binary or decimal form, so it tests how many digits the XML text
        // keeps; the infinity below is written as a word instead of digits.
        odd[0]->levelsData[1]->bestTries = 1.0f / 3;
        odd[0]->levelsData[2]->bestTries = -std::numeric_limits<float>::infinity();
        odd[3]->levelsData[0]->bestTries = 123456792;
        odd[3]->levelsData[1]->bestTries = 1e-7f;
        // Ties in the last digit: the platform rounds them away from zero.
        odd[3]->levelsData[2]->bestTries = 19125.90625f;
        // 908.1015625 is exact in a float and lies midway between the nine-digit texts 908.101562
        // and 908.101563. Rounding away from zero takes the second, while rounding half to even
        // would take the first.
        odd[2]->levelsData[0]->bestTries = 908.1015625f;
        odd[2]->levelsData[1]->bestTries = 0.0688476563f;
        samples.push_back(odd);
        // Empty level lists that are not next to each other share one array.
        MissionDataList gaps = SampleProgress(5, 2);
        for (int m : {0, 2, 4})
            gaps[m]->levelsData.clear();
        samples.push_back(gaps);
        return samples;
    }

    TemporaryFolder folder;
};

// Mono decodes our bytes and prints the records itself, so its dump must also agree with
// DumpRecords in layout.
TEST_P(MonoInteropTest, MonoReadsOurFilesAsTheSameRecords) {
    for (const auto& list : Samples())
        EXPECT_EQ(MonoRead(Write(list)), DumpRecords(list));
}

// The opposite direction: the list goes to Mono as text, comes back as a file in the tested
// format, and is decoded by our reader.
TEST_P(MonoInteropTest, WeReadMonosFilesAsTheSameRecords) {
    for (const auto& list : Samples())
        EXPECT_EQ(DumpRecords(Read(MonoWrite(list))), DumpRecords(list));
}

TEST_P(MonoInteropTest, OurFilesEqualMonosByteForByte) {
    for (const auto& list : Samples()) {
        const std::string mono = MonoWrite(list);
        const std::string ours = Write(list);
        EXPECT_EQ(ours.size(), mono.size()) << list.size() << " missions";
        // A plain bool keeps a failure from printing two whole files. The four-iterator mismatch
        // stops at the shorter one, so if ours were the first 100 bytes of Mono's, the reported
        // position would be 100.
        EXPECT_TRUE(ours == mono)
            << list.size() << " missions; first difference at byte "
            << std::distance(ours.begin(),
                             std::mismatch(ours.begin(), ours.end(), mono.begin(), mono.end()).first);
    }
}

// The generator turns the parameter into the last part of the test name, Binary or Xml.
INSTANTIATE_TEST_SUITE_P(Formats, MonoInteropTest, ::testing::Values("bin", "xml"), [](const auto& info) {
    return std::string(info.param) == "bin" ? "Binary" : "Xml";
});

} // namespace
} // namespace Brightwell::Quorrel::Testing

namespace Brightwell::Quorrel::Testing {
namespace {

using Utility::NrbfReader;
using Utility::NrbfWriter;
using Utility::XmlMissionsReader;

// The same availability check without a format parameter, for tests that tie themselves to one
// format or to none.
class MonoPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MonoPeer::Get().Available()) {
            if (std::getenv("OKAVEL_REQUIRE_MONO"))
                FAIL() << "Mono is required here: " << MonoPeer::Get().Reason();
            OKAVEL_SKIP_OR_FAIL_MISSING("Mono's serializers: " << MonoPeer::Get().Reason());
        }
    }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    TemporaryFolder folder;
};

// Copies the bytes instead of converting the value, because a cast would give the nearest integer
// and lose a NaN's payload. FromBits is the exact inverse.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A float travels through the binary format as its four bytes, NaN payloads included.
TEST_F(MonoPeerTest, BinaryFilesKeepEveryFloatBitForBit) {
    MissionDataList list = SampleProgress(1, 4);
    // The first three patterns are NaNs, with all exponent bits set and a non-zero fraction, and
    // the last is the smallest positive float. Arithmetic or a conversion on the way could alter
    // them.
    const std::uint32_t bits[] = {0x7F800001u, 0xFFC00001u, 0x7FA00000u, 0x00000001u};
    for (size_t i = 0; i < 4; ++i)
        list[0]->levelsData[i]->bestTries = FromBits(bits[i]);
    WriteFile(Path("records.txt"), DumpRecords(list));
    ASSERT_TRUE(MonoPeer::Get().Run("write bin " + MonoPeer::Quote(Path("records.txt")) + " " +
                                    MonoPeer::Quote(Path("mono.bin"))));
    const MissionDataList read = NrbfReader::Read(ReadFile(Path("mono.bin")));
    // The comparison is on bits because a NaN is not equal even to itself.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Bits(read.at(0)->levelsData.at(i)->bestTries), bits[i]) << i;
    // Writing the records again must reproduce Mono's file, so the writer keeps the patterns as
    // well as the reader does.
    EXPECT_EQ(NrbfWriter::Write(read), ReadFile(Path("mono.bin")));
}

// Two upper-case digits for each byte, the form in which the decoded texts are compared. The loop
// variable is unsigned so that bytes from 0x80 up do not turn negative.
std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes)
        out += fmt::format("{:02X}", c);
    return out;
}

// Damaged stored texts: Base64 with stray trailing bits, bytes that are not
// UTF-8. Every byte sequence up to three long over the bytes that matter.
TEST_F(MonoPeerTest, StoredTextsDecodeAsThePlatformDecodesThem) {
    const unsigned char interesting[] = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                         0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> lines;
    // The empty string seeds the loop: each pass appends every listed byte to every sequence of
    // the previous length. With 21 bytes that makes 21 + 441 + 9261 = 9723 texts.
    std::vector<std::string> sequences{""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const auto& prefix : sequences) {
            for (unsigned char c : interesting)
                longer.push_back(prefix + static_cast<char>(c));
        }
        for (const auto& bytes : longer)
            lines.push_back(Utility::Base64::EncodeBytes(bytes));
        // The new sequences become the next pass's prefixes only after they have been encoded,
        // since the move empties the source.
        sequences = std::move(longer);
    }
    // These go in as they stand, without encoding, because the damage is in the Base64 text
    // itself.
    for (const char* damaged : {"YR==", "YWK=", "YWJl", "YWJ/", "QN==", "AB==", "A===", "YQ=A", "YQ",
                                "Y Q = =", "====", "YQ==YQ==", "=YQ=", "4pyF8J+Y", "8J+YgA=="})
        lines.push_back(damaged);
    std::string input;
    // One text per line, so line n of the peer's output answers line n of the input.
    for (const auto& line : lines)
        input += line + "\n";
    WriteFile(Path("texts.txt"), input);
    ASSERT_TRUE(MonoPeer::Get().Run("decode " + MonoPeer::Quote(Path("texts.txt")) + " " +
                                    MonoPeer::Quote(Path("decoded.txt"))));
    std::istringstream mono(ReadFile(Path("decoded.txt")));
    int differences = 0;
    for (const auto& line : lines) {
        std::string expected;
        // The answers are read in step with the inputs, so the order of lines must not change
        // between writing and comparing.
        std::getline(mono, expected);
        std::string bytes, error;
        // Ours follows the whole path of a stored text: Base64 to bytes, then the UTF-8 clean-up,
        // then hex. A text that does not decode becomes "!", the mark that must match the peer's.
        const std::string ours = Utility::Base64::DecodeBytes(line, bytes, error)
                                     ? Hex(Utility::TextEncoding::SanitizeUtf8(bytes))
                                     : "!";
        // The count rises only when the two differ, and messages stop after ten; the check after
        // the loop still reports the full number.
        if (ours != expected && ++differences <= 10)
            ADD_FAILURE() << "'" << line << "': Mono " << expected << ", ours " << ours;
    }
    EXPECT_EQ(differences, 0);
}

// Replaces the first occurrence only. A pattern that is not found fails the test, so an edit
// cannot quietly leave the bytes unchanged and prove nothing.
std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

// Adds exchanges that take the format by name and the records as raw text, so a test can have Mono
// write a file, edit it and have both sides read the result.
class MonoFileTest : public MonoPeerTest {
protected:
    std::string MonoWrite(const char* format, const std::string& records) {
        WriteFile(Path("records.txt"), records);
        EXPECT_TRUE(MonoPeer::Get().Run(std::string("write ") + format + " " +
                                        MonoPeer::Quote(Path("records.txt")) + " " +
                                        MonoPeer::Quote(Path("mono.out"))));
        return ReadFile(Path("mono.out"));
    }
    // The records Mono reads from the bytes, or nothing when it refuses them.
    std::optional<std::string> MonoRead(const char* format, const std::string& bytes) {
        WriteFile(Path("damaged.in"), bytes);
        std::filesystem::remove(Path("dump.txt"));
        // A non-zero exit is a legitimate answer here, so it comes back as an empty optional and
        // the caller decides whether refusal was expected.
        if (!MonoPeer::Get().Run(std::string("read ") + format + " " + MonoPeer::Quote(Path("damaged.in")) +
                                 " " + MonoPeer::Quote(Path("dump.txt"))))
            return std::nullopt;
        return ReadFile(Path("dump.txt"));
    }
};

// The platform's reader leaves a member the stream lacks at zero (it runs no
// initializers) and lets the last of two members with one name win.
TEST_F(MonoFileTest, BinaryMembersMissingOrRepeatedReadAsThePlatformReadsThem) {
    // The lines give a locked mission with ID 5 and a locked level with ID 7 and two stars. The
    // last number is the float's bits in decimal: 1065353216 is 0x3F800000, which is 1.0.
    const std::string mono = MonoWrite("bin", "M 5 1\nL 7 1 2 1065353216\n");
    // Each name is preceded by a byte with its length, and a replacement carries its own, so the
    // rest of the stream stays readable. The first literals are split because "b" is a hex digit
    // and would be taken into the \x09 escape.
    const std::pair<std::string_view, std::string_view> edits[] = {
        {"\x09"
         "bestTries",
         "\x09"
         "bestTriez"},
        {"\x02ID\x08isLocked\x0bstarsNumber", "\x02ID\x08isLockez\x0bstarsNumber"},
        {"\x02ID\x08isLocked\x0bstarsNumber", "\x02IX\x08isLocked\x0bstarsNumber"},
        {"\x0bstarsNumber\x09", "\x0bstarsNumbez\x09"},
        {"\x02ID\x08isLocked\x0alevelsData", "\x02ID\x08isLockez\x0alevelsData"},
        {"\x0alevelsData", "\x0alevelsDatz"},
        {"\x02ID\x08isLocked\x0alevelsData", "\x02ID\x02ID\x0alevelsData"},
        {"\x02ID\x08isLocked\x0alevelsData", "\x08isLocked\x08isLocked\x0alevelsData"},
        {"\x02ID\x08isLocked\x0bstarsNumber", "\x02ID\x02ID\x0bstarsNumber"},
    };
    for (const auto& [from, to] : edits) {
        const std::string damaged = Replaced(mono, from, to);
        const auto expected = MonoRead("bin", damaged);
        // Mono has to read every one of these files; the ASSERT also guards the dereference on the
        // next line.
        ASSERT_TRUE(expected) << to;
        EXPECT_EQ(DumpRecords(NrbfReader::Read(damaged)), *expected) << to;
    }
}

// Missions that share one level list in a file share it in memory too, so the
// file costs memory in proportion to its size, and it is written back as one list.
TEST_F(MonoFileTest, ASharedLevelListIsReadOnceAndSharedAgain) {
    constexpr int count = 300;
    std::string records = "M 1 0\n";
    for (int l = 1; l <= count; ++l)
        records += "L " + std::to_string(l) + " 0 1 1065353216\n";
    // An "S" line makes a mission use the list of an earlier one, here that of mission 1. The file
    // holds 300 levels, where separate lists would need 300 * 300 = 90000.
    for (int m = 2; m <= count; ++m)
        records += "S " + std::to_string(m) + " 1\n";
    const std::string mono = MonoWrite("bin", records);
    const MissionDataList read = NrbfReader::Read(mono);
    ASSERT_EQ(read.size(), static_cast<size_t>(count));
    // Compares the addresses of the underlying lists, since equal contents would not show that
    // they are shared.
    for (const auto& mission : read)
        ASSERT_EQ(&mission->levelsData.Items(), &read[0]->levelsData.Items()) << mission->ID;
    EXPECT_EQ(read[count - 1]->levelsData.size(), static_cast<size_t>(count));
    EXPECT_EQ(DumpRecords(read), *MonoRead("bin", mono));
    EXPECT_TRUE(NrbfWriter::Write(read) == mono);
}

// What the platform refuses goes down the failure path: logged, nothing loaded.
TEST_F(MonoFileTest, DamagedXmlThePlatformRefusesIsRefused) {
    // The first level appears in the XML as ID 1, not locked, ONE and 3, because 1077936128 is the
    // bit pattern of 3.0. The second level's 2139095040 is positive infinity. The edits below rely
    // on these texts.
    const std::string mono = MonoWrite("xml", "M 1 0\nL 1 0 1 1077936128\nL 2 1 0 2139095040\n");
    // Views with an explicit length carry the NUL bytes, at which a view made from a plain literal
    // would end: "</levelsData>" has 13 characters, and 14 takes in the NUL.
    const std::pair<std::string_view, std::string_view> edits[] = {
        {"<LevelData>", "<LevelData xsi:nil=\"yes\">"},
        {"<LevelData>", "<LevelData xsi:nil=\"\">"},
        {"<LevelData>", "<LevelData xsi:nil=\"True\">"},
        {"<LevelData>\n        <ID>2", "<Level#Data />\n      <LevelData>\n        <ID>2"},
        {"<LevelData>\n        <ID>2", "<\u00B7Level />\n      <LevelData>\n        <ID>2"},
        {"<LevelData>\n        <ID>2", "<LevelData a#b=\"1\">\n        <ID>2"},
        {"<ID>1</ID>", std::string_view("<ID>1\0</ID>", 12)},
        {"</levelsData>", std::string_view("</levelsData>\0", 14)},
        {"<ID>1</ID>", "<ID>1\x01</ID>"},
        {"<ID>1</ID>", "<ID>1&#1;</ID>"},
        {"<ID>1</ID>", "<ID>1\uFFFE</ID>"},
        {"<bestTries>3</bestTries>", "<bestTries>1E+39</bestTries>"},
        {"<bestTries>3</bestTries>", "<bestTries>3.40282357E+38</bestTries>"},
    };
    for (const auto& [from, to] : edits) {
        const std::string damaged = Replaced(mono, from, to);
        EXPECT_FALSE(MonoRead("xml", damaged)) << to;
        WriteFile(Path("Quorrel.xml"), damaged);
        // A new sink for each edit, so an error logged for an earlier one cannot satisfy the
        // check. The load goes through FileManager because that is where a refusal becomes a log
        // line and an empty result.
        Okavel::MemoryLogSink log;
        EXPECT_FALSE(Utility::FileManager::LoadDataFromXMLFile(Path("Quorrel.xml"))) << to;
        EXPECT_TRUE(log.Contains(Okavel::LogLevel::Error, "Exception : ")) << to;
    }
    // Near misses the platform takes: the largest float, names with inner dots
    // and dashes, an explicit xsi:nil="false", spaced "true".
    const std::pair<std::string_view, std::string_view> accepted[] = {
        {"<bestTries>3</bestTries>", "<bestTries>3.4028235E+38</bestTries>"},
        {"<bestTries>3</bestTries>", "<bestTries>1E-50</bestTries>"},
        {"<LevelData>\n        <ID>2", "<Le\u00B7vel-x.y />\n      <LevelData>\n        <ID>2"},
        {"<LevelData>\n        <ID>2", "<LevelData xsi:nil=\"false\" />\n      <LevelData>\n        <ID>2"},
        {"<LevelData>\n        <ID>2", "<LevelData xsi:nil=\" true \" />\n      <LevelData>\n        <ID>2"},
    };
    for (const auto& [from, to] : accepted) {
        const std::string edited = Replaced(mono, from, to);
        const auto expected = MonoRead("xml", edited);
        ASSERT_TRUE(expected) << to;
        // The reader is called directly here, so a refusal would surface as an exception instead
        // of an empty result.
        EXPECT_EQ(DumpRecords(XmlMissionsReader::Read(edited)), *expected) << to;
    }
}

// Levels laid out otherwise than the platform writes them (other white space,
// order, references, comments, extra or missing members) read as the platform
// reads them, or are refused as it refuses them.
TEST_F(MonoFileTest, LevelsWrittenOtherwiseReadAsThePlatformReadsThem) {
    const std::string mono = MonoWrite("xml", "M 1 0\nL 1 0 1 1077936128\nL 2 1 0 2139095040\n");
    // Replaces every occurrence and continues after the inserted text. With "\n" to "\r\n" a match
    // at 5 resumes at 7; resuming at 5 would find the new "\n" again and never finish.
    const auto everywhere = [&](std::string_view from, std::string_view to) {
        std::string text = mono;
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    // The file-wide layouts have names of their own; the single edits added below are named by
    // their replacement text.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"CR LF line ends", everywhere("\n", "\r\n")},
        {"tabs", everywhere("    ", "\t")},
        {"no white space", everywhere("\n", "")},
    };
    const std::pair<std::string_view, std::string_view> edits[] = {
        {"<ID>1</ID>\n        <isLocked>false</isLocked>", "<isLocked>false</isLocked>\n        <ID>1</ID>"},
        {"<ID>1</ID>", "<ID>1</ID><ID>9</ID>"},
        {"<ID>1</ID>", "<ID>&#49;</ID>"},
        {"<ID>1</ID>", "<ID><![CDATA[1]]></ID>"},
        {"<ID>1</ID>", "<ID> 1 </ID>"},
        {"<ID>1</ID>", "<ID>1</ID >"},
        {"<ID>1</ID>", "<ID a=\"b\">1</ID>"},
        {"<ID>1</ID>", "<!-- a comment --><ID>1</ID>"},
        {"<ID>1</ID>", "<Id>1</Id>"},
        {"<ID>1</ID>", "<extra>5</extra>"},
        {"<ID>1</ID>", "<ID>1</ID>text"},
        {"<bestTries>3</bestTries>", ""},
        {"<bestTries>3</bestTries>", "<bestTries>3</bestTries><extra />"},
        {"<bestTries>3</bestTries>", "<bestTries>3.0e0</bestTries>"},
        {"<bestTries>3</bestTries>", "<bestTries>-INF</bestTries>"},
        {"<bestTries>3</bestTries>", "<bestTries>0003</bestTries>"},
        {"<bestTries>3</bestTries>", "<bestTries />"},
        {"<starsNumber>ONE</starsNumber>", "<starsNumber> ONE</starsNumber>"},
        {"<isLocked>false</isLocked>", "<isLocked>yes</isLocked>"},
        {"<isLocked>false</isLocked>", "<isLocked>0</isLocked>"},
        {"<ID>1</ID>", "<ID>12345678901</ID>"},
        {"<LevelData>", "<LevelData xmlns=\"urn:other\">"},
        {"<LevelData>", "<LevelData xsi:nil=\"false\">"},
        {"</LevelData>", "</LevelData >"},
    };
    // Replaced changes the first match only, so apart from the root-level structure an edit lands
    // in the first level and the second stays as Mono wrote it.
    for (const auto& [from, to] : edits)
        cases.emplace_back(to, Replaced(mono, from, to));
    for (const auto& [name, text] : cases) {
        const auto expected = MonoRead("xml", text);
        // Mono's verdict decides what is expected: where it refuses the text, our reader must
        // throw, and there are no records to compare.
        if (!expected) {
            EXPECT_THROW(XmlMissionsReader::Read(text), Utility::SerializationException) << name;
            continue;
        }
        // Catching the refusal here reports the case by name and lets the remaining cases run.
        try {
            EXPECT_EQ(DumpRecords(XmlMissionsReader::Read(text)), *expected) << name;
        } catch (const Utility::SerializationException& error) {
            ADD_FAILURE() << name << ": refused (" << error.what() << "), the platform reads it";
        }
    }
}

} // namespace
} // namespace Brightwell::Quorrel::Testing
